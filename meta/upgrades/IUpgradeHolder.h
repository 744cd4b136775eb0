#pragma once
// A ladder of upgrade levels behind one interface. Game code reads the current level (a data
// object deriving from UpgradeReward) and follows Upgraded; GetContainer<T>() gives a typed view.
// Holders: ShopItem (persisted, bought level by level), MonoUpgrades (a scene component's fixed
// list), Upgrades<T> (a plain list) and InfinityUpgradesSO (an endless, computed ladder).
#include <cstdint>
#include <memory>
#include <vector>

#include "framework/events/Signal.h"
#include "meta/products/Rewards.h"

namespace meta {

template <class T> class UpgradeContainer;

class IUpgradeHolder {
public:
    using UpgradedEvent = framework::Signal<UpgradeReward*>;

    virtual ~IUpgradeHolder() = default;
    // The levels in order (not owned by the caller).
    virtual std::vector<UpgradeReward*> Upgrades() const = 0;
    virtual bool IsLoopedUpgrades() const = 0;
    virtual void IsLoopedUpgrades(bool value) = 0;
    virtual int32_t CurrentUpgradeIndex() const = 0;
    virtual void CurrentUpgradeIndex(int32_t value) = 0;
    // The current level; nullptr when the holder has no levels.
    virtual UpgradeReward* CurrentUpgrade() = 0;
    // Raised when the level changes (the moment is each holder's own).
    virtual UpgradedEvent& Upgraded() = 0;

    // A new typed view over this holder (defined in UpgradeContainer.h).
    template <class T> std::unique_ptr<UpgradeContainer<T>> GetContainer();

protected:
    // Whether GetContainer is supported (the plain list holder says no).
    virtual bool SupportsContainer() const { return true; }
};

}  // namespace meta

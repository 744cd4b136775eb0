#pragma once
// A typed view over an upgrade holder: the holder's levels as T, its Upgraded re-raised with the
// level as T (nullptr when the level is of another class, a configuration error), and the index
// read and written through to the holder. It stays subscribed to the holder until destroyed, so
// the holder must outlive it. Its own IsLoopedUpgrades is not the holder's.
#include <memory>
#include <stdexcept>
#include <vector>

#include "framework/events/DisposeContainer.h"
#include "meta/upgrades/IUpgradeHolder.h"

namespace meta {

template <class T>
class UpgradeContainer : public IUpgradeHolder {
public:
    framework::Signal<T*> UpgradedTyped;

    explicit UpgradeContainer(IUpgradeHolder& holder) : _holder(holder) {
        for (UpgradeReward* level : holder.Upgrades()) _upgrades.push_back(dynamic_cast<T*>(level));
        _subscription = holder.Upgraded().Add([this](UpgradeReward* level) {
            T* typed = dynamic_cast<T*>(level);
            if (_upgraded.HasHandlers()) _upgraded.Invoke(level);
            if (UpgradedTyped.HasHandlers()) UpgradedTyped.Invoke(typed);
        });
    }
    ~UpgradeContainer() override { _subscription.Invoke(); }
    UpgradeContainer(const UpgradeContainer&) = delete;
    UpgradeContainer& operator=(const UpgradeContainer&) = delete;

    // The levels as T, copied at construction.
    const std::vector<T*>& TypedUpgrades() const { return _upgrades; }
    T* TypedCurrentUpgrade() { return dynamic_cast<T*>(_holder.CurrentUpgrade()); }

    std::vector<UpgradeReward*> Upgrades() const override {
        return std::vector<UpgradeReward*>(_upgrades.begin(), _upgrades.end());
    }
    bool IsLoopedUpgrades() const override { return _isLoopedUpgrades; }
    void IsLoopedUpgrades(bool value) override { _isLoopedUpgrades = value; }
    int32_t CurrentUpgradeIndex() const override { return _holder.CurrentUpgradeIndex(); }
    void CurrentUpgradeIndex(int32_t value) override { _holder.CurrentUpgradeIndex(value); }
    UpgradeReward* CurrentUpgrade() override { return _holder.CurrentUpgrade(); }
    // Handlers added here receive the holder's level as it was raised.
    UpgradedEvent& Upgraded() override { return _upgraded; }

    IUpgradeHolder& Holder() const { return _holder; }

private:
    IUpgradeHolder& _holder;
    bool _isLoopedUpgrades = false;
    std::vector<T*> _upgrades;
    UpgradedEvent _upgraded;
    framework::DisposeContainer _subscription;
};

template <class T>
std::unique_ptr<UpgradeContainer<T>> IUpgradeHolder::GetContainer() {
    if (!SupportsContainer()) throw std::logic_error("GetContainer is not implemented for UpgradeList<T>");
    if (auto* view = dynamic_cast<UpgradeContainer<T>*>(this)) return std::make_unique<UpgradeContainer<T>>(view->Holder());
    return std::make_unique<UpgradeContainer<T>>(*this);
}

}  // namespace meta

#pragma once
// A scene behaviour that upgrades itself and keeps its level under "upgrades." + KeyPostfix()
// (0 when absent). Upgrade() raises the stored level by one, applies it (SetLevelInternal) and
// fires `_upgradeAction` when set; subclasses call Init() when they start to apply the stored level.
#include <cstdint>
#include <string>

#include "framework/events/Delegate.h"
#include "platform/core/Component.h"

namespace meta {

class UpgradeBehavior : public platform::Component {
public:
    static constexpr const char* InternalKey = "upgrades";

    // The trigger fired after each upgrade (set by code; empty fires nothing).
    framework::Action<> _upgradeAction;

    void Upgrade();

protected:
    virtual std::string KeyPostfix() const = 0;
    virtual void SetLevelInternal(int32_t levelIndex) = 0;

    int32_t Level() const;
    void Level(int32_t value);
    void Init();
    void UpgradeInternal();

private:
    std::string Key() const { return std::string(InternalKey) + "." + KeyPostfix(); }
};

}  // namespace meta

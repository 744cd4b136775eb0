#pragma once
// How game code follows a ladder: typed containers over a shop item (ScriptableUpgrades) and over
// a MonoUpgrades on the same node, taken when created; their current levels are logged when first
// started and every new level while enabled ("current scriptable Damage equal: N",
// "current mono Damage equal: N").
#include <memory>

#include "framework/events/DisposeContainer.h"
#include "meta/shop/ShopItem.h"
#include "meta/upgrades/UpgradeExample.h"
#include "platform/core/Component.h"
#include "meta/assets/AssetHandle.h"

namespace meta {

class UsageUpgradeExample : public platform::Component {
public:
    AssetHandle<ShopItem> ScriptableUpgrades;

    void UpgradeScriptable();  // the shop item's index + 1 through its container
    void UpgradeMono();        // the component's index + 1 through its container
    void BuyScriptable();      // the shop item's next level, bought

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void VisitFields(platform::FieldVisitor& v) override;

private:
    static void LogScriptable(UpgradeExample* level);
    static void LogMono(UpgradeExample* level);

    std::unique_ptr<UpgradeContainer<UpgradeExample>> _scriptable;
    std::unique_ptr<UpgradeContainer<UpgradeExample>> _mono;
    framework::DisposeContainer _scriptableSubscription;
    framework::DisposeContainer _monoSubscription;
};

}  // namespace meta

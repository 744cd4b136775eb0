#pragma once
// The shop: a popup opened from the start popup's shop button, listing shop entries as rows laid
// out in content ("Popups/ShopPopup.json"). Each row (ShopItemRow) names one shop item or one
// endless upgrade ladder and shows its title, its level and the price of its next purchase in
// coins; its button buys through ShopHandler (sound "Upgrade_Successful" and the purchase haptics).
//
// A row whose item is locked first tries to unlock it when shown (its conditions, such as a level
// to reach); while still locked, the row's MonoUnlock is locked, which shows the row's lock node
// and hides its buy button. A skin item once bought offers "Select" (the SkinID parameter).
#include <string>

#include "meta/shop/ShopItem.h"
#include "meta/upgrades/InfinityUpgrades.h"
#include "platform/core/Object.h"
#include "platform/reflect/AssetRef.h"
#include "platform/ui/Graphic.h"
#include "ui/popups/Popup.h"

namespace meta {
class MonoUnlock;
}

namespace ui {

class ShopPopup : public Popup {
public:
    platform::Ref<platform::Text> _coinsText;

    // Opens the shop over the current screen (ignored while one is open); plays "Click".
    static ShopPopup* Open();
    // Refreshes the coin balance and every row.
    void Refresh();
    void CloseShop();

    void Update() override;
    void VisitFields(platform::FieldVisitor& v) override;

protected:
    void OnAwake() override {}
    void OnStart() override { Refresh(); }
};

class ShopItemRow : public platform::Component {
public:
    platform::AssetRef<meta::ShopItem> Item;                  // one of these two is set
    platform::AssetRef<meta::InfinityUpgradesSO> Endless;
    std::string Title;
    platform::Ref<platform::Text> _levelText;
    platform::Ref<platform::Text> _priceText;
    platform::Ref<platform::SceneNode> _buyButton;
    platform::Ref<platform::SceneNode> _lockNode;
    platform::Ref<meta::MonoUnlock> _lock;

    // The button's operation: buys the next level or product, or selects an owned skin.
    void Buy();
    void Refresh();

    void Start() override;
    void VisitFields(platform::FieldVisitor& v) override;

private:
    // The skin an item unlocks, -1 for other items.
    int SkinOf(meta::ShopItem& item) const;
    void ShowLocked(bool locked);
};

// The start popup's shop button.
class ShopButton : public platform::Component {
public:
    void OpenShop();
};

}  // namespace ui

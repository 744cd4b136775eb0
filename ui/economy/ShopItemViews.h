#pragma once
// The simple shop list screen's components:
//   ShopItemUI           one entry: shows its item's price (hidden while the item is locked) when
//                        enabled; its button calls Select(): a locked item is previewed (selected
//                        in SelectContext), an unlocked one bought and the price refreshed
//   SelectionContext     (content name "ShopSelectionContext") the entries of one list and the entry selected; selecting deselects the
//                        entry before (its item's ISelected and its marker)
//   UnlockableShopItemUI remembers its item's current product when first started
// The price shown for an upgrade-mode item is that of its current level (GetProduct()); an item
// without levels shows its single Product's price.
#include <vector>

#include "meta/assets/AssetHandle.h"
#include "meta/shop/ShopItem.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "ui/economy/ShopPriceViews.h"
#include "ui/screens/UIBehaviour.h"

namespace meta::shop {

class SelectionContext;

class ShopItemUI : public platform::Component {
public:
    AssetHandle<ShopItem> Item;
    platform::Ref<SelectionContext> SelectContext;
    platform::Ref<PriceUI> PriceVisualizer;
    platform::Ref<ui::UIBehaviour> Selection;

    void Select();
    void Refresh();
    void OnEnable() override { Refresh(); }
    void VisitFields(platform::FieldVisitor& v) override;
};

class SelectionContext : public platform::Component {
public:
    std::vector<platform::Ref<ShopItemUI>> Context;

    void Select(ShopItemUI* itemUI);
    ShopItemUI* PreviewSelected() const { return _previewSelected.Get(); }
    void Start() override;
    void VisitFields(platform::FieldVisitor& v) override;

private:
    platform::Ref<ShopItemUI> _previewSelected;
};

class UnlockableShopItemUI : public platform::Component {
public:
    AssetHandle<ShopItem> AttachedItem;

    IProduct* Product() const { return _product; }
    void Start() override;
    void VisitFields(platform::FieldVisitor& v) override;

private:
    IProduct* _product = nullptr;  // owned by the item, which the handle keeps alive
};

}  // namespace meta::shop

/*
 * Drives a simple shop list in which entries draw their price from the item's state and react to
 * presses. Pressing a locked entry hands it to the shared SelectionContext, while pressing an
 * unlocked one tries to buy. The context remembers one entry and moves both the item's selected
 * state and the on-screen marker from the old entry to the new. Its Start rebuilds that memory
 * from the items themselves.
 */
#include "ui/economy/ShopItemViews.h"

#include "platform/core/SceneNode.h"
#include "platform/reflect/FieldVisitor.h"
#include "platform/reflect/Operations.h"
#include "platform/reflect/TypeRegistry.h"

namespace meta::shop {

namespace {
// Null when the entry, its item or the item's ISelected is missing. The item owns the returned
// object, so use it at once and do not keep it.
ISelected* SelectedOf(ShopItemUI* entry) {
    auto item = entry ? entry->Item.Get() : nullptr;
    return item ? item->Selected.get() : nullptr;
}

void ShowMarker(ShopItemUI* entry, bool shown) {
    if (ui::UIBehaviour* marker = entry ? entry->Selection.Get() : nullptr) marker->SetActive(shown);
}
}  // namespace

void ShopItemUI::Refresh() {
    auto item = Item.Get();
    PriceUI* price = PriceVisualizer.Get();
    if (!item || !price) return;
    if (!item->IsUnlocked()) {
        // Switches off the price's whole node, so a later refresh after unlocking has to switch it
        // on again before setting the price.
        price->Node().SetActive(false);
        return;
    }
    price->Node().SetActive(true);
    IProduct* product = item->GetProduct();
    // No current product means an item without levels, so its single Product is used. Its price
    // may be null, which the free visualizer accepts.
    if (!product) product = &item->Product;
    price->SetPrice(product->Price(), item->CanBuy());
}

void ShopItemUI::Select() {
    auto item = Item.Get();
    if (!item) return;
    if (!item->IsUnlocked()) {
        if (SelectionContext* context = SelectContext.Get()) context->Select(this);
        return;
    }
    // A purchase can change the current level, and with it the price and whether the next one is
    // affordable; a failed one leaves the view alone.
    if (item->TryBuy()) Refresh();
}

void ShopItemUI::VisitFields(platform::FieldVisitor& v) {
    v.Field("Item", Item.Path());
    v.Field("SelectContext", SelectContext);
    v.Field("PriceVisualizer", PriceVisualizer);
    v.Field("Selection", Selection);
}

void SelectionContext::Start() {
    for (const auto& ref : Context) {
        ShopItemUI* entry = ref.Get();
        if (!entry) continue;
        ISelected* selected = SelectedOf(entry);
        // If several items report being selected, each Select() call deselects the one before, so
        // the last in the list stays selected.
        if (selected && selected->IsSelected()) Select(entry);
        else ShowMarker(entry, false);
    }
}

void SelectionContext::Select(ShopItemUI* itemUI) {
    // Deselecting comes before selecting so that choosing the same entry twice ends with it
    // selected; in the reverse order it would end deselected.
    if (ShopItemUI* before = _previewSelected.Get()) {
        if (ISelected* selected = SelectedOf(before)) {
            selected->Deselect();
            ShowMarker(before, false);
        }
    }
    if (ISelected* selected = SelectedOf(itemUI)) selected->Select();
    ShowMarker(itemUI, true);
    _previewSelected = itemUI;
}

void SelectionContext::VisitFields(platform::FieldVisitor& v) { v.Field("Context", Context); }

void UnlockableShopItemUI::Start() {
    auto item = AttachedItem.Get();
    // Taken once, so Product() keeps returning this product after the item's level changes. It is
    // null without an item.
    _product = item ? item->GetProduct() : nullptr;
}

void UnlockableShopItemUI::VisitFields(platform::FieldVisitor& v) { v.Field("AttachedItem", AttachedItem.Path()); }

}  // namespace meta::shop

SQUAD_REGISTER_COMPONENT(meta::shop::ShopItemUI);
// The UI's own SelectionContext holds the plain name: the shop's goes by "ShopSelectionContext".
SQUAD_DETAIL_REGISTRAR([] {
    ::platform::TypeRegistry::RegisterComponent(
        {"ShopSelectionContext", typeid(meta::shop::SelectionContext), []() -> std::unique_ptr<::platform::Component> {
             auto c = std::make_unique<meta::shop::SelectionContext>();
             // The mask is computed from the class named here, which must be the same class as the
             // object built above.
             c->SetCallbackMask(::platform::Component::CallbackMaskOf<meta::shop::SelectionContext>());
             return c;
         }});
});
SQUAD_REGISTER_COMPONENT(meta::shop::UnlockableShopItemUI);
SQUAD_REGISTER_OPERATION(meta::shop::ShopItemUI, "Select", &meta::shop::ShopItemUI::Select);

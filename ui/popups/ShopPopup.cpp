/*
 * Runs the coin shop: one popup at a time, whose rows redraw themselves from the current state of
 * their item or upgrade ladder. ShopPopup::Update refreshes the balance and the rows each frame,
 * and ShopItemRow::Refresh also tries to unlock locked items, so it is more than a redraw.
 * ShopItemRow::Buy makes the same choices as Refresh (ladder first, then owned skin, then
 * purchase), so the two must be changed together for the label to match what the button does.
 */
#include "ui/popups/ShopPopup.h"

#include "audio/SoundPlayer.h"
#include "flow/stats/GlobalParameters.h"
#include "meta/currency/Currency.h"
#include "meta/shop/UnlockSkinReward.h"
#include "meta/unlocks/IUnlockCondition.h"
#include "meta/unlocks/MonoUnlock.h"
#include "platform/core/SceneNode.h"
#include "platform/reflect/FieldVisitor.h"
#include "platform/reflect/Operations.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/resources/Resources.h"
#include "ui/screens/BaseScreen.h"

namespace ui {

namespace {

// The popup opened last, kept so that a second Open returns it instead of stacking another.
platform::Ref<ShopPopup> g_open;

// The coin count a price asks, -1 for a price that is not in a currency.
int CoinsOf(meta::IPrice* price) {
    // A null price also fails the cast, so an item without a price gives -1 as well, which
    // PriceText turns into "Buy".
    auto* coins = dynamic_cast<meta::CurrencyPrice*>(price);
    return coins ? coins->Count : -1;
}

// Only negative counts mean "no coin price": 50 gives "50 coins", 0 gives "0 coins", -1 gives
// "Buy".
std::string PriceText(int coins) { return coins < 0 ? std::string("Buy") : std::to_string(coins) + " coins"; }

// The first level a level condition asks, 0 when the item has none.
int RequiredLevel(const meta::ShopItem& item) {
    for (const auto& condition : item.UnlockConditions())
        if (auto* level = dynamic_cast<meta::ReachedLevelCondition*>(condition.get())) return level->LevelIndex;
    return 0;
}

}  // namespace

// ---- ShopPopup ----

ShopPopup* ShopPopup::Open() {
    // A closed popup may still exist for a while, so being reachable is not enough: it must also
    // not be closed, or Open would hand back a popup on its way out.
    if (ShopPopup* open = g_open.Get(); open && !open->IsClosed()) return open;
    BaseScreen* screen = BaseScreen::Instance();
    // Without a screen there is nothing to open on; returning here also keeps the click from
    // sounding for nothing.
    if (!screen) return nullptr;
    audio::SoundPlayer::PlaySoundFx("Click");
    ShopPopup* popup = screen->OpenPopup<ShopPopup>(nullptr, nullptr, false, false);
    g_open = popup;
    return popup;
}

void ShopPopup::Refresh() {
    if (platform::Text* text = _coinsText.Get()) {
        // If the currency asset cannot be loaded, the balance reads 0.
        auto coins = platform::Resources::Load<meta::Currency>("Meta/Currencies/Coins");
        text->text = "Coins: " + std::to_string(coins ? coins->Count() : 0);
    }
    for (ShopItemRow* row : Node().GetComponentsInChildren<ShopItemRow>(true)) row->Refresh();
}

void ShopPopup::CloseShop() { Close(); }

// Purchases change balances and levels from any row: the whole list follows every frame.
void ShopPopup::Update() { Refresh(); }

void ShopPopup::VisitFields(platform::FieldVisitor& v) {
    Popup::VisitFields(v);
    v.Field("_coinsText", _coinsText);
}

// ---- ShopItemRow ----

void ShopItemRow::Start() {
    // The callbacks must be in place before the Refresh below, because its Lock or Unlock call
    // reaches ShowLocked through them.
    if (meta::MonoUnlock* lock = _lock.Get()) {
        lock->callbacks._locked = framework::Action<>([this] { ShowLocked(true); });
        lock->callbacks._unlocked = framework::Action<>([this] { ShowLocked(false); });
    }
    Refresh();
}

// The lock node and the buy button are opposites: exactly one of them is meant to show. Either may
// be unset and is then skipped.
void ShopItemRow::ShowLocked(bool locked) {
    if (platform::SceneNode* node = _lockNode.Get()) node->SetActive(locked);
    if (platform::SceneNode* button = _buyButton.Get()) button->SetActive(!locked);
}

// Upgradable and multiply items give -1 even when their reward is a skin, so Refresh and Buy never
// offer them as "Select" and treat them as purchases.
int ShopItemRow::SkinOf(meta::ShopItem& item) const {
    auto* skin = dynamic_cast<meta::UnlockSkinReward*>(item.Product.Reward());
    return skin && !item.IsUpgradable && !item.IsMultiply ? skin->SkinID : -1;
}

void ShopItemRow::Refresh() {
    platform::Text* level = _levelText.Get();
    platform::Text* price = _priceText.Get();
    auto set = [](platform::Text* text, const std::string& value) {
        if (text) text->text = value;
    };
    // When both references are set the ladder wins, here and in Buy. A ladder has no lock and no
    // "MAX" in this row.
    if (auto endless = Endless.Get()) {
        // The label shows the current level and the price belongs to the one after it: at index 3
        // the row reads "Lv 3" with the price of level 4.
        int next = endless->CurrentUpgradeIndex() + 1;
        set(level, Title + "  Lv " + std::to_string(next - 1));
        set(price, PriceText(endless->GetPriceByLevel(next)->Count));
        return;
    }
    auto item = Item.Get();
    if (!item) return;
    // Conditions are met by playing: a locked item is asked again whenever the shop shows it.
    if (item->IsUnlockable && !item->IsUnlocked()) item->TryUnlock();
    // Read after TryUnlock, so an item that has just met its conditions is drawn unlocked in this
    // same pass.
    bool locked = !item->IsUnlocked();
    // With a MonoUnlock the row's nodes follow through the callbacks set in Start; without one
    // they are switched directly.
    if (meta::MonoUnlock* lock = _lock.Get()) {
        if (locked) lock->Lock();
        else lock->Unlock();
    } else {
        ShowLocked(locked);
    }
    // The level index counts from 0 and the text from 1: index 4 reads "reach level 5". The price
    // text is left as it was, as the buy button is hidden.
    if (locked) {
        set(level, Title + " - reach level " + std::to_string(RequiredLevel(*item) + 1));
        return;
    }
    if (item->IsUpgradable) {
        // The index counts from 0. With 5 products, index 1 shows "Lv 2/5" and the price of entry
        // 2; at index 4 the next entry would be 5, past the end, so "MAX" is shown and the list is
        // not read.
        int index = item->CurrentUpgradeIndex();
        int count = static_cast<int>(item->_upgradeProducts.size());
        set(level, Title + "  Lv " + std::to_string(index + 1) + "/" + std::to_string(count));
        // The price shown is what the button pays: the next level's.
        set(price, index + 1 >= count ? std::string("MAX")
                                      : PriceText(CoinsOf(item->_upgradeProducts[static_cast<size_t>(index + 1)].Price())));
        return;
    }
    set(level, Title);
    // A skin that is no longer locked counts as owned, so the price gives way to "Selected" for
    // the skin in use or "Select" for another.
    int skin = SkinOf(*item);
    if (skin >= 0 && !meta::UnlockSkinReward::IsSkinLocked(skin)) {
        set(price, flow::GlobalParameters::SkinID() == skin ? "Selected" : "Select");
        return;
    }
    set(price, PriceText(CoinsOf(item->Price())));
}

void ShopItemRow::Buy() {
    if (auto endless = Endless.Get()) {
        meta::ShopHandler::TryBuy(*endless);
    } else if (auto item = Item.Get()) {
        int skin = SkinOf(*item);
        // An owned skin is put on without going through ShopHandler, so no coins are asked for it
        // again.
        if (skin >= 0 && !meta::UnlockSkinReward::IsSkinLocked(skin)) {
            audio::SoundPlayer::PlaySoundFx("Click");
            flow::GlobalParameters::SkinID(skin);
        } else if (meta::ShopHandler::TryBuy(*item) && skin >= 0) {
            flow::GlobalParameters::SkinID(skin);  // a skin bought is worn at once
        }
    }
    // Shows the result at once, whether the purchase succeeded or not, rather than waiting for the
    // popup's next Update.
    Refresh();
}

void ShopItemRow::VisitFields(platform::FieldVisitor& v) {
    v.Field("Item", Item);
    v.Field("Endless", Endless);
    v.Field("Title", Title);
    v.Field("_levelText", _levelText);
    v.Field("_priceText", _priceText);
    v.Field("_buyButton", _buyButton);
    v.Field("_lockNode", _lockNode);
    v.Field("_lock", _lock);
}

// ---- ShopButton ----

void ShopButton::OpenShop() { ShopPopup::Open(); }

}  // namespace ui

SQUAD_REGISTER_COMPONENT(ui::ShopPopup);
SQUAD_REGISTER_COMPONENT(ui::ShopItemRow);
SQUAD_REGISTER_COMPONENT(ui::ShopButton);
SQUAD_REGISTER_OPERATION(ui::ShopPopup, "CloseShop", &ui::ShopPopup::CloseShop);
SQUAD_REGISTER_OPERATION(ui::ShopItemRow, "Buy", &ui::ShopItemRow::Buy);
SQUAD_REGISTER_OPERATION(ui::ShopButton, "OpenShop", &ui::ShopButton::OpenShop);

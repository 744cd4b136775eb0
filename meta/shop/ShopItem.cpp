/*
 * Decides whether an item can be bought, lets its product take the payment and then advances the
 * saved index. CanBuy and TryBuy both test the lock first, then choose upgrade mode, the single
 * product or the product list. Neither index is cached in the object: the getters load from
 * SaveManager on each call and the setters write straight back. ShopHandler adds haptics and sound
 * around a purchase, so code that calls ShopItem::TryBuy directly gets no feedback.
 */
#include "meta/shop/ShopItem.h"

#include <algorithm>

#include "audio/SoundPlayer.h"
#include "audio/vibration/VibrationManager.h"
#include "persistence/SaveManager.h"
#include "persistence/SaveScope.h"
#include "platform/reflect/FieldVisitor.h"
#include "meta/upgrades/UpgradeIndex.h"

namespace meta {

namespace {
// A purchase is confirmed with the game's medium tap unless another one is installed.
framework::Action<>& PurchaseHaptics() {
    // Built on first use, so the hook can be replaced before anything has been bought.
    static framework::Action<> tap([] { audio::VibrationManager::VibrateMedium(); });
    return tap;
}
}  // namespace

// ---- multiple-product mode ----

int32_t ShopItem::MultiplyProductIndex() const {
    int32_t stored = persistence::SaveManager::Load<int32_t>(MultiplyPrefsKey(), 0);
    // Only negatives are corrected here. The upper end stays open because IsReachMultiplyLimit
    // compares this value with the list size: for 3 products without cycling, a stored 3 means
    // sold out.
    return std::max(stored, 0);
}

void ShopItem::MultiplyProductIndex(int32_t value) {
    int32_t index = NormalizeUpgradeIndex(value, static_cast<int32_t>(Products.size()), IsInfinityBuy);
    persistence::SaveManager::Save<int32_t>(MultiplyPrefsKey(), index);
}

meta::Product* ShopItem::GetCurrentMultiplyProduct() const {
    if (Products.empty()) return nullptr;
    // An index past the end shows the last product: with 3 products, index 3 gives Products[2].
    // The empty check above is needed because size() - 1 would wrap around on an unsigned zero.
    auto index = std::min<size_t>(static_cast<size_t>(MultiplyProductIndex()), Products.size() - 1);
    return const_cast<meta::Product*>(&Products[index]);
}

bool ShopItem::IsReachMultiplyLimit() const {
    return MultiplyProductIndex() >= static_cast<int32_t>(Products.size()) && !IsInfinityBuy;
}

// ---- upgrade mode ----

std::vector<UpgradeReward*> ShopItem::Upgrades() const {
    // The pointers are borrowed from _upgradeProducts and are valid only while that list keeps its
    // rewards. A level without a reward yields a null entry, which keeps positions equal to level
    // indices.
    std::vector<UpgradeReward*> levels;
    for (auto& product : _upgradeProducts) levels.push_back(product._reward.get());
    return levels;
}

int32_t ShopItem::CurrentUpgradeIndex() const {
    // A stored index outside the list (a damaged save, a ladder shortened by an update) reads as
    // the nearest level instead of pointing past the list.
    int32_t stored = persistence::SaveManager::Load<int32_t>(PrefsKey(), 0);
    // With 5 levels a stored 9 reads as 4. The inner max keeps the upper bound at 0 for an empty
    // list, since std::clamp requires low not to exceed high.
    return std::clamp(stored, 0, std::max(UpgradeCount() - 1, 0));
}

void ShopItem::CurrentUpgradeIndex(int32_t value) {
    int32_t index = NormalizeUpgradeIndex(value, UpgradeCount(), _isLoopedUpgrades);
    persistence::SaveManager::Save<int32_t>(PrefsKey(), index);
    // Raised after the save, so a handler that reads CurrentUpgradeIndex already sees the new
    // level.
    if (_upgraded.HasHandlers()) _upgraded.Invoke(CurrentUpgrade());
}

UpgradeReward* ShopItem::CurrentUpgrade() {
    UpgradableProduct* product = GetProduct();
    return product ? product->_reward.get() : nullptr;
}

UpgradableProduct* ShopItem::GetProduct() const {
    if (_upgradeProducts.empty()) return nullptr;
    return const_cast<UpgradableProduct*>(&_upgradeProducts[static_cast<size_t>(std::min(CurrentUpgradeIndex(), UpgradeCount() - 1))]);
}

UpgradableProduct* ShopItem::GetNextProduct() const {
    if (_upgradeProducts.empty()) return nullptr;
    // Capped at the top of the ladder: with 5 levels, index 3 gives level 4, and index 4 gives
    // level 4 again.
    return const_cast<UpgradableProduct*>(&_upgradeProducts[static_cast<size_t>(std::min(CurrentUpgradeIndex() + 1, UpgradeCount() - 1))]);
}

// ---- buying ----

bool ShopItem::CanBuy() {
    if (IsUnlockable && !IsUnlocked()) return false;
    if (IsUpgradable) {
        if (CurrentUpgradeIndex() + 1 == UpgradeCount()) return false;  // already at the last level
        // An empty ladder passes the test above, as 0 + 1 is not 0, and is refused here through
        // the null product.
        UpgradableProduct* next = GetNextProduct();
        return next && next->CanBuy();
    }
    if (!IsMultiply) return Product.CanBuy();
    if (IsReachMultiplyLimit()) return false;
    meta::Product* current = GetCurrentMultiplyProduct();
    return current && current->CanBuy();
}

bool ShopItem::TryBuy() {
    if (IsUnlockable && !IsUnlocked()) return false;
    // The scope opens before the payment and lasts until whichever return is taken, so saves made
    // inside the nested calls fall within it.
    persistence::SaveScope purchase;  // payment, reward and the new index in one commit
    if (IsUpgradable) {
        UpgradableProduct* next = GetNextProduct();
        // The index moves only after the product reports success; a refused payment leaves the
        // level as it was.
        if (!next || !next->TryBuy()) return false;
        CurrentUpgradeIndex(CurrentUpgradeIndex() + 1);
        return true;
    }
    if (!IsMultiply) return Product.TryBuy();
    if (IsReachMultiplyLimit()) return false;
    meta::Product* current = GetCurrentMultiplyProduct();
    if (!current || !current->TryBuy()) return false;
    MultiplyProductIndex(MultiplyProductIndex() + 1);
    return true;
}

// ---- unlocking ----

meta::UnlockableItem& ShopItem::UnlockableItem() {
    // Created on first request, because the key needs the item's name and the conditions and flags
    // are filled in by VisitFields. The callback holds this, so the item must stay at the same
    // address once the object exists.
    if (!_unlockableItem)
        _unlockableItem = std::make_unique<meta::UnlockableItem>(SavingKey(), _unlockConditions, _isUnlockFromStart,
                                                                 _isEarnedFromStart, framework::Action<>([this] {
                                                                     // The reward is taken directly, without going
                                                                     // through the product's price. It comes from Product
                                                                     // even when the item sells from a list or a ladder.
                                                                     if (IReward* reward = Product.Reward()) reward->TakeReward();
                                                                 }));
    return *_unlockableItem;
}

void ShopItem::IsUnlockFromStart(bool value) {
    // The field is set first because the next call may create the unlockable, which takes its
    // starting flags from these fields.
    _isUnlockFromStart = value;
    UnlockableItem().IsUnlockFromStart(value);
}

void ShopItem::IsEarnedFromStart(bool value) {
    _isEarnedFromStart = value;
    UnlockableItem().IsEarnedFromStart(value);
}

void ShopItem::VisitFields(platform::FieldVisitor& v) {
    v.Field("IsMultiply", IsMultiply);
    v.Field("IsInfinityBuy", IsInfinityBuy);
    v.Field("Products", Products);
    v.Field("Product", Product);
    v.Field("IsUnlockable", IsUnlockable);
    // The strings are the content format and some differ from the member names, so renaming a
    // member must leave its key unchanged.
    v.Field("UnlockConditions", _unlockConditions);
    v.Field("_isUnlockFromStart", _isUnlockFromStart);
    v.Field("_isEarnedFromStart", _isEarnedFromStart);
    v.Field("IsUpgradable", IsUpgradable);
    v.Field("IsLoopedUpgrades", _isLoopedUpgrades);
    v.Field("Upgrades", _upgradeProducts);
}

// ---- feedback ----

bool ShopHandler::TryBuy(ShopItem& upgrade) {
    if (!upgrade.TryBuy()) return false;
    // The first pair of parentheses fetches the shared hook and the second runs it; an empty hook
    // is skipped.
    if (PurchaseHaptics()) PurchaseHaptics()();
    audio::SoundPlayer::PlaySoundFx(UpgradeSuccessfulSound);
    return true;
}

bool ShopHandler::TryBuy(InfinityUpgradesSO& upgrade) {
    // Buy's outcome is not examined, so this check alone decides whether the purchase counts as
    // successful.
    if (!upgrade.IsCanBuy()) return false;
    upgrade.Buy();
    if (PurchaseHaptics()) PurchaseHaptics()();
    audio::SoundPlayer::PlaySoundFx(UpgradeSuccessfulSound);
    return true;
}

void ShopHandler::SetPurchaseHaptics(framework::Action<> tap) { PurchaseHaptics() = std::move(tap); }

}  // namespace meta

SQUAD_META_ASSET(meta::ShopItem, meta::ShopItem);

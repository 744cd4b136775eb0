/*
 * Computes an endless ladder of upgrades from one level object and a price method instead of a
 * list. The level index is loaded on first use, then kept in memory and saved on each change.
 * Buying pays the price of the next level, and Upgrade then announces that level and raises the
 * index.
 */
#include "meta/upgrades/InfinityUpgrades.h"

#include "persistence/SaveManager.h"
#include "persistence/SaveScope.h"
#include "platform/reflect/FieldVisitor.h"
#include "platform/reflect/TypeRegistry.h"

namespace meta {

void InfinityUpgrade::VisitFields(platform::FieldVisitor& v) { v.Field("LevelIndex", LevelIndex); }

void LinearUpgrade::VisitFields(platform::FieldVisitor& v) {
    InfinityUpgrade::VisitFields(v);
    v.Field("BaseValue", BaseValue);
    v.Field("PerLevel", PerLevel);
}

void LinearUpgradeCost::VisitFields(platform::FieldVisitor& v) { v.Field("CountByLevel", CountByLevel); }

std::unique_ptr<CurrencyPrice> InfinityUpgradesSO::GetPriceByLevel(int32_t level) const {
    auto price = std::make_unique<CurrencyPrice>();
    price->Currency.Set(Currency.Get());
    // Without a price method the count is 0.
    price->Count = _upgradePriceMethod ? _upgradePriceMethod->GetPrice(level) : 0;
    return price;
}

// There is one shared level object, set up again on each call: after LevelAt(4), a pointer kept
// from LevelAt(3) points to the level 4 setup. Without that object the result is nullptr.
InfinityUpgrade* InfinityUpgradesSO::LevelAt(int32_t level) {
    if (!_upgrade) return nullptr;
    _upgrade->InitByLevel(level);
    return _upgrade.get();
}

InfinityUpgrade* InfinityUpgradesSO::NextUpgrade() { return LevelAt(CurrentUpgradeIndex() + 1); }

int32_t InfinityUpgradesSO::CurrentUpgradeIndex() const {
    // Fills the cached index even though the method is const; StartLevel serves when nothing is
    // saved.
    if (!_currentUpgradeIndex) _currentUpgradeIndex = persistence::SaveManager::Load<int32_t>(LevelIndexSaveKey(), StartLevel);
    return *_currentUpgradeIndex;
}

void InfinityUpgradesSO::CurrentUpgradeIndex(int32_t value) {
    _currentUpgradeIndex = value;
    persistence::SaveManager::Save<int32_t>(LevelIndexSaveKey(), value);
}

bool InfinityUpgradesSO::IsCanBuy() { return GetPriceByLevel(CurrentUpgradeIndex() + 1)->IsCanBuy(); }

void InfinityUpgradesSO::Buy() {
    persistence::SaveScope purchase;  // the payment and the new level are saved together
    GetPriceByLevel(CurrentUpgradeIndex() + 1)->Buy();
    Upgrade();
}

void InfinityUpgradesSO::Upgrade() {
    InfinityUpgrade* next = NextUpgrade();
    // Handlers run before the index moves: going from 4 to 5 they receive level 5 while
    // CurrentUpgradeIndex() still gives 4.
    if (_upgraded.HasHandlers()) _upgraded.Invoke(next);
    CurrentUpgradeIndex(CurrentUpgradeIndex() + 1);
}

void InfinityUpgradesSO::VisitFields(platform::FieldVisitor& v) {
    v.Field("_upgrade", _upgrade);
    v.Field("_upgradePriceMethod", _upgradePriceMethod);
    v.Field("Currency", Currency.Path());
    v.Field("StartLevel", StartLevel);
    v.Field("IsLoopedUpgrades", _isLoopedUpgrades);
}

}  // namespace meta

SQUAD_META_ASSET(meta::InfinityUpgradesSO, meta::InfinityUpgradesSO);
// Lets content choose LinearUpgradeCost for a field of the base type, such as _upgradePriceMethod.
SQUAD_REGISTER_POLYMORPHIC(meta::IInfinityUpgradePriceAmount, meta::LinearUpgradeCost);
SQUAD_REGISTER_POLYMORPHIC(meta::InfinityUpgrade, meta::LinearUpgrade);

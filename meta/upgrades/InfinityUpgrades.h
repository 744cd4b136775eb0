#pragma once
// The endless ladder: levels computed from the level number and priced by a formula.
//
// InfinityUpgrade   a level class whose values follow from its number (InitByLevel)
// LinearUpgradeCost price = level × CountByLevel (default 50: the level after level 3 costs 200)
// InfinityUpgradesSO a configuration asset and the price of its next level. Its level lives under
//                   "game.meta." + name + ".level" (StartLevel when absent), read once and then
//                   cached. Buy() pays the next level's price and calls Upgrade(), which raises
//                   Upgraded with the next level first and then stores the new index, so handlers
//                   still read the old index from the holder. There is no upper level and no
//                   wrapping (Upgrades() is empty, IsLoopedUpgrades is never consulted).
//                   CurrentUpgrade, NextUpgrade and LevelAt re-initialise one shared level object:
//                   a level obtained earlier changes when another is asked for.
// Content: "Meta/Upgrades/<Name>.json" with "$type": "InfinityUpgradesSO".
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "meta/assets/AssetHandle.h"
#include "meta/assets/MetaAsset.h"
#include "meta/currency/Currency.h"
#include "meta/products/IPrice.h"
#include "meta/products/Prices.h"
#include "meta/upgrades/IUpgradeHolder.h"

namespace meta {

class InfinityUpgrade : public UpgradeReward {
public:
    int32_t LevelIndex = 0;

    void InitByLevel(int32_t level) {
        LevelIndex = level;
        OnInitByLevel(level);
    }
    void VisitFields(platform::FieldVisitor& v) override;

protected:
    virtual void OnInitByLevel(int32_t level) = 0;
};

class IInfinityUpgradePriceAmount {
public:
    virtual ~IInfinityUpgradePriceAmount() = default;
    virtual int32_t GetPrice(int32_t level) = 0;
    virtual void VisitFields(platform::FieldVisitor&) {}
};

class LinearUpgradeCost : public IInfinityUpgradePriceAmount {
public:
    int32_t CountByLevel = 50;

    int32_t GetPrice(int32_t level) override { return level * CountByLevel; }
    void VisitFields(platform::FieldVisitor& v) override;
};

class InfinityUpgradesSO : public MetaAsset, public IUpgradeHolder, public IPrice {
public:
    std::unique_ptr<InfinityUpgrade> _upgrade;
    std::unique_ptr<IInfinityUpgradePriceAmount> _upgradePriceMethod;
    AssetHandle<meta::Currency> Currency;
    int32_t StartLevel = 0;
    bool _isLoopedUpgrades = false;

    std::string LevelIndexSaveKey() const { return "game.meta." + Name() + ".level"; }
    // A new price of `level` in Currency (Count 0 without a price method).
    std::unique_ptr<CurrencyPrice> GetPriceByLevel(int32_t level) const;
    // The level after the current one; nullptr without a level object.
    InfinityUpgrade* NextUpgrade();
    // Raises Upgraded with the next level, then stores the index + 1.
    void Upgrade();

    bool IsCanBuy() override;
    void Buy() override;

    std::vector<UpgradeReward*> Upgrades() const override { return {}; }
    bool IsLoopedUpgrades() const override { return _isLoopedUpgrades; }
    void IsLoopedUpgrades(bool value) override { _isLoopedUpgrades = value; }
    int32_t CurrentUpgradeIndex() const override;
    // Caches and saves the value as given: no normalisation, no event.
    void CurrentUpgradeIndex(int32_t value) override;
    UpgradeReward* CurrentUpgrade() override { return LevelAt(CurrentUpgradeIndex()); }
    UpgradedEvent& Upgraded() override { return _upgraded; }

    void VisitFields(platform::FieldVisitor& v) override;

private:
    InfinityUpgrade* LevelAt(int32_t level);

    mutable std::optional<int32_t> _currentUpgradeIndex;
    UpgradedEvent _upgraded;
};

}  // namespace meta

namespace meta {

// A ready endless level: Value = BaseValue + PerLevel × level.
class LinearUpgrade : public InfinityUpgrade {
public:
    float BaseValue = 0;
    float PerLevel = 1;
    float Value = 0;

    void VisitFields(platform::FieldVisitor& v) override;

protected:
    void OnInitByLevel(int32_t level) override { Value = BaseValue + PerLevel * static_cast<float>(level); }
};

}  // namespace meta

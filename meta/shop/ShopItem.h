#pragma once
// One thing the player can buy, in one of three modes:
//   single product   (neither flag)  Product, bought any number of times
//   multiple product (IsMultiply)    Products sold one after another, cycling with IsInfinityBuy;
//                                    next index under "shop." + name + ".m" (0 when absent)
//   upgrade          (IsUpgradable, wins over IsMultiply)  Upgrades bought level by level; the
//                                    current level under "shop." + name + ".Upgrades" (0 when
//                                    absent). Every write of the level raises Upgraded with the
//                                    level (also when it did not change)
// Both stored indices are normalised on write (UpgradeIndex.h) and read back through the same rule
// against the current list, so a damaged or out-of-range stored index reads as a valid one.
// With IsUnlockable the item cannot be bought until unlocked; its unlock state is the record
// "Unlocks." + name (UnlockableItem.h) and its unlock reward is Product's reward.
//
// Buying refuses silently (false) when locked, unaffordable or at the multiple-product limit.
// Upgrade mode needs at least one level and multiple-product mode at least one product: without
// them nothing can be bought and the current product is nullptr.
// A purchase (payment, reward and the new index) is saved in one commit.
// Content: "Meta/Shop/<Name>.json". Main thread only.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "meta/assets/MetaAsset.h"
#include "meta/products/Product.h"
#include "meta/shop/ISelected.h"
#include "meta/unlocks/UnlockableItem.h"
#include "meta/upgrades/InfinityUpgrades.h"
#include "meta/upgrades/UpgradeContainer.h"

namespace meta {

class ShopItem : public MetaAsset, public IProduct, public IUnlockable, public IUpgradeHolder {
public:
    bool IsMultiply = false;
    bool IsInfinityBuy = false;
    std::vector<meta::Product> Products;
    meta::Product Product;
    std::shared_ptr<ISelected> Selected;  // set by code; may be empty
    bool IsUnlockable = false;
    std::vector<std::unique_ptr<IUnlockCondition>> _unlockConditions;  // content "UnlockConditions"
    bool _isUnlockFromStart = false;
    bool _isEarnedFromStart = false;
    bool IsUpgradable = false;
    bool _isLoopedUpgrades = false;  // content "IsLoopedUpgrades"
    std::vector<UpgradableProduct> _upgradeProducts;  // content "Upgrades"

    // ---- IProduct ----
    IReward* Reward() const override { return Product.Reward(); }
    IPrice* Price() const override { return Product.Price(); }
    bool CanBuy() override;
    bool TryBuy() override;

    // ---- keys and indices ----
    std::string MultiplyPrefsKey() const { return "shop." + Name() + ".m"; }
    std::string PrefsKey() const { return "shop." + Name() + ".Upgrades"; }
    std::string SavingKey() const { return "Unlocks." + Name(); }
    int32_t MultiplyProductIndex() const;
    void MultiplyProductIndex(int32_t value);
    meta::Product* GetCurrentMultiplyProduct() const;
    bool IsReachMultiplyLimit() const;
    // The product of the current upgrade level (nullptr without levels).
    UpgradableProduct* GetProduct() const;

    // ---- IUnlockable ----
    meta::UnlockableItem& UnlockableItem();
    const std::vector<std::unique_ptr<IUnlockCondition>>& UnlockConditions() const override { return _unlockConditions; }
    bool IsUnlockFromStart() const override { return _isUnlockFromStart; }
    void IsUnlockFromStart(bool value) override;
    bool IsEarnedFromStart() const override { return _isEarnedFromStart; }
    void IsEarnedFromStart(bool value) override;
    bool TryUnlock() override { return UnlockableItem().TryUnlock(); }
    void ForceUnlock() override { UnlockableItem().ForceUnlock(); }
    bool IsUnlocked() override { return !IsUnlockable || UnlockableItem().IsUnlocked(); }
    void ForceEarnReward() override { UnlockableItem().ForceEarnReward(); }
    bool TryEarnReward() override { return UnlockableItem().TryEarnReward(); }
    bool IsEarnedReward() override { return IsUnlockable && UnlockableItem().IsEarnedReward(); }

    // ---- IUpgradeHolder ----
    std::vector<UpgradeReward*> Upgrades() const override;
    bool IsLoopedUpgrades() const override { return _isLoopedUpgrades; }
    void IsLoopedUpgrades(bool value) override { _isLoopedUpgrades = value; }
    int32_t CurrentUpgradeIndex() const override;
    void CurrentUpgradeIndex(int32_t value) override;
    UpgradeReward* CurrentUpgrade() override;
    UpgradedEvent& Upgraded() override { return _upgraded; }

    void VisitFields(platform::FieldVisitor& v) override;

private:
    UpgradableProduct* GetNextProduct() const;
    int32_t UpgradeCount() const { return static_cast<int32_t>(_upgradeProducts.size()); }

    std::unique_ptr<meta::UnlockableItem> _unlockableItem;
    UpgradedEvent _upgraded;
};

// Buys an item with feedback: on success a short haptic tap (when a haptics hook is installed)
// and the sound "Upgrade_Successful"; on failure nothing.
class ShopHandler {
public:
    static constexpr const char* UpgradeSuccessfulSound = "Upgrade_Successful";

    static bool TryBuy(ShopItem& upgrade);
    // The same for an endless ladder: buys its next level when affordable.
    static bool TryBuy(InfinityUpgradesSO& upgrade);
    // The haptic tap given after a purchase: the medium vibration by default; empty means no tap.
    static void SetPurchaseHaptics(framework::Action<> tap);
};

}  // namespace meta

/*
 * Checks the shop item in its modes (single product, list of products, upgrade ladder) along with
 * the locks and conditions around it. A purchase goes through TryBuy, which refuses a locked item
 * or a price that cannot be paid, and otherwise moves the saved position and grants the reward.
 * Levels and unlock records live in the save store under keys built from the item's name, so a
 * second item of the same name continues where the first stopped. Later tests cover damaged
 * records, tracked variables, saved counters, the scene lock and a component that follows two
 * ladders.
 */
#include <gtest/gtest.h>

#include <memory>
#include <type_traits>
#include <string>
#include <vector>

#include "meta/PlayerStoreFixture.h"
#include "meta/currency/Currency.h"
#include "meta/shop/ShopItem.h"
#include "meta/shop/UsageUpgradeExample.h"
#include "meta/upgrades/Upgrades.h"
#include "platform/core/Log.h"
#include "meta/tracking/VariableTracker.h"
#include "meta/unlocks/MonoUnlock.h"
#include "meta/unlocks/SavedCounterCondition.h"
#include "meta/upgrades/UpgradeExample.h"
#include "persistence/SaveManager.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneNode.h"
#include "platform/haptics/Haptics.h"
#include "platform/store/PlayerStore.h"

namespace {

using namespace meta;

class ShopItemTest : public PlayerStoreFixture {
protected:
    void SetUp() override {
        coins = std::make_shared<Currency>();
        // The names fix the store keys. StartCount is left at its default, which the gem totals
        // below expect to be 0.
        coins->SetName("Coins");
        gems = std::make_shared<Currency>();
        gems->SetName("Gems");
    }
    // Builds a product of either kind at a price in coins. A currency reward is attached only to a
    // plain Product; for another kind the reward arguments have no effect.
    template <class P> P Priced(int count, std::shared_ptr<Currency> reward = nullptr, int rewardCount = 0) {
        P product;
        auto price = std::make_unique<CurrencyPrice>();
        price->Currency.Set(coins);
        price->Count = count;
        product._price = std::move(price);
        // The test must be made at compile time: an upgrade level's reward is set from an
        // UpgradeExample in Ladder, and this branch would otherwise be compiled for that type too.
        if constexpr (std::is_same_v<P, Product>) if (reward) {
            auto granted = std::make_unique<CurrencyReward>();
            granted->Сurrency.Set(reward);
            granted->Count = rewardCount;
            product._reward = std::move(granted);
        }
        return product;
    }
    // An upgrade-mode item with levels of Damage 10, 20, 30 costing 0, 100, 200.
    std::unique_ptr<ShopItem> Ladder(bool looped = false) {
        auto item = std::make_unique<ShopItem>();
        item->SetName("Power");
        item->IsUpgradable = true;
        item->IsLoopedUpgrades(looped);
        for (int i = 0; i < 3; ++i) {
            auto level = Priced<UpgradableProduct>(100 * i);
            auto damage = std::make_unique<UpgradeExample>();
            damage->Damage = 10 * (i + 1);
            level._reward = std::move(damage);
            item->_upgradeProducts.push_back(std::move(level));
        }
        // The cast relies on every level of this ladder holding an UpgradeExample; a ladder with
        // other rewards needs its own callback.
        item->Upgraded().Add([this](UpgradeReward* level) { raised.push_back(static_cast<UpgradeExample*>(level)->Damage); });
        return item;
    }

    platform::Engine& engine = Engine();
    std::shared_ptr<Currency> coins, gems;
    std::vector<int> raised;
};

TEST_F(ShopItemTest, AnUpgradeLadderIsBoughtLevelByLevelAndTheLastLevelAgain) {
    auto item = Ladder();
    coins->Count(1000);
    EXPECT_EQ(item->CurrentUpgradeIndex(), 0);
    EXPECT_EQ(item->GetProduct(), &item->_upgradeProducts[0]);
    coins->Count(99);
    // The question is about the next level, not the current one, whose price of 0 could be paid.
    EXPECT_FALSE(item->CanBuy());  // level 1 costs 100
    EXPECT_FALSE(item->TryBuy());  // too few coins: nothing changes, no event
    EXPECT_EQ(coins->Count(), 99);
    EXPECT_TRUE(raised.empty());

    coins->Count(1000);
    EXPECT_TRUE(item->TryBuy());
    EXPECT_TRUE(item->TryBuy());
    // Two purchases move the index from 0 to 2 and cost 100 + 200, leaving 700 of 1000.
    EXPECT_EQ(item->CurrentUpgradeIndex(), 2);
    EXPECT_EQ(coins->Count(), 700);
    EXPECT_FALSE(item->CanBuy());  // at the last level
    // CanBuy and TryBuy part ways here: CanBuy says no at the top, yet TryBuy charges the last
    // level's 200 again (700 to 500), raises the event once more and keeps the index.
    EXPECT_TRUE(item->TryBuy());   // buys the last level again
    EXPECT_EQ(item->CurrentUpgradeIndex(), 2);
    EXPECT_EQ(coins->Count(), 500);
    EXPECT_EQ(raised, (std::vector<int>{20, 30, 30}));
    // The default of -1 tells a missing entry from a stored level 0.
    EXPECT_EQ(persistence::SaveManager::Load<int32_t>("shop.Power.Upgrades", -1), 2);

    Restart();
    // A newly built item with the same name picks up the saved level, so the level belongs to the
    // key and not to the object.
    EXPECT_EQ(Ladder()->CurrentUpgradeIndex(), 2);
}

TEST_F(ShopItemTest, APurchaseThroughTheShopGivesOneMediumTapAndARefusedOneNone) {
    auto item = Ladder();
    coins->Count(99);
    const auto* haptics = platform::Haptics::Recording();
    ASSERT_NE(haptics, nullptr);
    // Counts are compared with this starting number, so records made earlier do not matter.
    const size_t before = haptics->Records().size();
    EXPECT_FALSE(ShopHandler::TryBuy(*item));  // level 1 costs 100
    EXPECT_EQ(haptics->Records().size(), before);
    coins->Count(1000);
    EXPECT_TRUE(ShopHandler::TryBuy(*item));
    // Stops the test if nothing was recorded, because back() on an empty list is undefined.
    ASSERT_EQ(haptics->Records().size(), before + 1);
    EXPECT_EQ(haptics->Records().back().strength, platform::HapticStrength::Medium);
    EXPECT_FALSE(haptics->Records().back().cancel);
}

TEST_F(ShopItemTest, ALoopedLadderWrapsBeforeItsLastLevel) {
    auto item = Ladder(true);
    coins->Count(1000);
    EXPECT_TRUE(item->TryBuy());
    EXPECT_TRUE(item->TryBuy());
    // With three levels the index goes 0, 1, 0: the step that would reach index 2 wraps instead.
    // The events show the levels arrived at, Damage 20 and then 10.
    EXPECT_EQ(item->CurrentUpgradeIndex(), 0);
    EXPECT_EQ(raised, (std::vector<int>{20, 10}));
}

TEST_F(ShopItemTest, ADamagedOrOutOfRangeStoredLevelReadsAsAValidLevel) {
    auto item = Ladder();
    // Pairs of stored value and expected index: too high falls to the last level, negative to the
    // first.
    const std::pair<int32_t, int32_t> cases[] = {{57, 2}, {-4, 0}};
    for (auto [stored, expected] : cases) {
        persistence::SaveManager::Save<int32_t>("shop.Power.Upgrades", stored);
        EXPECT_EQ(item->CurrentUpgradeIndex(), expected) << stored;
        EXPECT_NE(item->CurrentUpgrade(), nullptr);
    }
    // The same key now holds text where a number is expected, and the item must still start from
    // level 0.
    persistence::SaveManager::Save<std::string>("shop.Power.Upgrades", "not a number");
    EXPECT_EQ(item->CurrentUpgradeIndex(), 0);
}

TEST_F(ShopItemTest, AnEndlessMultipleProductListCyclesAndEveryProductGrantsItsReward) {
    ShopItem item;
    item.SetName("Packs");
    item.IsMultiply = true;
    item.IsInfinityBuy = true;
    // The products grant 1, 2 and 3 gems in turn, so the gem total tells which ones were sold.
    for (int i = 0; i < 3; ++i) item.Products.push_back(Priced<Product>(10, gems, i + 1));
    coins->Count(100);
    std::vector<int32_t> sold;
    for (int i = 0; i < 4; ++i) {
        // Read before buying, since the purchase moves the index on.
        sold.push_back(item.MultiplyProductIndex());
        ASSERT_TRUE(item.TryBuy());
    }
    // The list wraps before its last entry, like the looped ladder: the third product is not
    // reached in four purchases. That gives 6 gems for 40 coins, and the saved index is back at 0.
    EXPECT_EQ(sold, (std::vector<int32_t>{0, 1, 0, 1}));
    EXPECT_EQ(gems->Count(), 1 + 2 + 1 + 2);
    EXPECT_EQ(coins->Count(), 60);
    EXPECT_EQ(persistence::SaveManager::Load<int32_t>("shop.Packs.m", -1), 0);
}

TEST_F(ShopItemTest, ASingleProductIsBoughtRepeatedlyAndAChestGrantsEveryReward) {
    ShopItem item;
    item.SetName("Bundle");
    item.Product = Priced<Product>(30);
    auto chest = std::make_unique<ChestReward>();
    for (auto currency : {coins, gems}) {
        auto part = std::make_unique<CurrencyReward>();
        part->Сurrency.Set(currency);
        part->Count = 5;
        chest->Rewards.push_back(std::move(part));
    }
    // Replaces the reward after the price is set. The chest returns 5 coins per purchase, so the
    // balance goes 60 - 30 + 5 = 35, then 35 - 30 + 5 = 10, which no longer covers 30.
    item.Product._reward = std::move(chest);
    coins->Count(60);
    EXPECT_TRUE(item.TryBuy());
    EXPECT_TRUE(item.TryBuy());
    EXPECT_FALSE(item.TryBuy());  // 10 coins left
    EXPECT_EQ(coins->Count(), 10);
    EXPECT_EQ(gems->Count(), 10);
}

TEST_F(ShopItemTest, ALockedItemIsNotSoldUntilUnlockedAndGrantsItsUnlockRewardOnce) {
    auto item = std::make_unique<ShopItem>();
    item->SetName("Skin");
    item->IsUnlockable = true;
    // The price is 0, so a refusal below can only come from the lock.
    item->Product = Priced<Product>(0, gems, 7);
    auto condition = std::make_unique<ReachedLevelCondition>();
    condition->LevelIndex = 2;
    item->_unlockConditions.push_back(std::move(condition));

    EXPECT_FALSE(item->IsUnlocked());
    EXPECT_FALSE(item->CanBuy());
    EXPECT_FALSE(item->TryBuy());
    EXPECT_FALSE(item->TryEarnReward());
    EXPECT_FALSE(item->TryUnlock());  // no level reached yet
    // Stands in for the player reaching level 2, the index the condition asks for. Meeting it is
    // not enough: the item stays locked until TryUnlock is called.
    persistence::SaveManager::Save<int32_t>(ReachedLevelCondition::LevelIndexKey, 2);
    EXPECT_TRUE(item->TryUnlock());
    // Grants the product's own reward without a purchase, and only once. The purchase below then
    // grants the same 7 gems again, making 14.
    EXPECT_TRUE(item->TryEarnReward());
    EXPECT_FALSE(item->TryEarnReward());
    EXPECT_EQ(gems->Count(), 7);
    EXPECT_TRUE(item->TryBuy());
    EXPECT_EQ(gems->Count(), 14);

    Restart();
    // This item has no conditions and no product, so both answers can only come from the record
    // saved under the name "Skin".
    ShopItem again;
    again.SetName("Skin");
    again.IsUnlockable = true;
    EXPECT_TRUE(again.IsUnlocked());
    EXPECT_TRUE(again.IsEarnedReward());
}

TEST_F(ShopItemTest, TheStartingUnlockStateIsWrittenAtTheFirstReadAndADamagedRecordFallsBack) {
    ShopItem item;
    item.SetName("Free");
    item.IsUnlockable = true;
    item._isUnlockFromStart = true;
    // This read has a side effect: it writes the starting state, which the next check finds as
    // JSON text.
    EXPECT_TRUE(item.IsUnlocked());
    EXPECT_EQ(persistence::SaveManager::Load<std::string>("Unlocks.Free", ""),
              "{\"IsUnlocked\":true,\"IsRewardEarned\":false}");

    ShopItem broken;
    broken.SetName("Broken");
    broken.IsUnlockable = true;
    // Not valid JSON, so the record cannot be parsed and the item falls back to locked, its
    // starting state.
    persistence::SaveManager::Save<std::string>("Unlocks.Broken", "{oops");
    EXPECT_FALSE(broken.IsUnlocked());  // the starting state, and no crash
    EXPECT_FALSE(ShopItem().IsEarnedReward());  // an item that is not unlockable never earned
}

TEST_F(ShopItemTest, TheTrackedVariableConditionMatchesFromItsTargetOn) {
    // A key of this test alone: the tracker's records live for the whole run.
    const std::string key = "ShopItemTest.BestScore";
    VariableTracker::UpdateValue(key, int32_t(4));
    VariableTracker::UpdateValue(key, int32_t(10));
    // The last value is lower than the one before, so the maximum (10) and the current value (3)
    // differ and each tracking type can be told apart.
    VariableTracker::UpdateValue(key, int32_t(3));
    CheckTrackingVariable condition;
    condition.Variable.Key = key;
    const struct {
        TrackingType type;
        float target;
        bool matches;
    } cases[] = {{TrackingType::Max, 10, true}, {TrackingType::Max, 10.5f, false},
                 {TrackingType::Current, 3, true}, {TrackingType::Current, 4, false}};
    for (const auto& c : cases) {
        // A match means at least the target: a maximum of 10 meets 10 but not 10.5, and a current
        // value of 3 meets 3 but not 4.
        condition.TrackingType = c.type;
        condition.Target = c.target;
        EXPECT_EQ(condition.IsMatch(), c.matches) << static_cast<int>(c.type) << " at " << c.target;
    }
}

TEST_F(ShopItemTest, ASavedCounterIsMetOneBeforeItsRequiredCount) {
    conditions::SavedCounterCondition counter;
    counter._prefsKey = "Counter.Ads";
    // Three calls bring the counter to 3, still below the 4 at which it is met.
    for (int i = 0; i < 3; ++i) counter.Process();
    EXPECT_FALSE(counter.IsMet());
    counter.Process();
    EXPECT_TRUE(counter.IsMet());  // 4 of the default 5
    // The counter is saved as text, not as an integer entry.
    EXPECT_EQ(persistence::SaveManager::Load<std::string>("Counter.Ads", ""), "4");
    counter.Clear();
    EXPECT_FALSE(counter.IsMet());
}

TEST_F(ShopItemTest, ASceneLockFiresOnlyOnChanges) {
    auto* node = platform::SceneNode::Create("Lock");
    // The node stays inactive while the starting state and callbacks are set, so nothing is missed
    // when it is activated.
    node->SetActive(false);
    auto* lock = node->AddComponent<MonoUnlock>();
    lock->IsLockedAtStart = true;
    std::vector<std::string> fired;
    lock->callbacks._locked = framework::Action<>([&] { fired.push_back("locked"); });
    lock->callbacks._unlocked = framework::Action<>([&] { fired.push_back("unlocked"); });
    node->SetActive(true);
    // The lock is closed already, so starting locked and this call give one "locked" between them;
    // the second Unlock() is silent in the same way.
    lock->Lock();
    lock->Unlock();
    lock->Unlock();
    EXPECT_EQ(fired, (std::vector<std::string>{"locked", "unlocked"}));
    EXPECT_FALSE(lock->IsLocked());
}

TEST_F(ShopItemTest, TheUsageExampleFollowsBothLaddersThroughTypedContainers) {
    std::shared_ptr<ShopItem> item = Ladder();
    auto* node = platform::SceneNode::Create("Weapon");
    // Kept inactive until the levels and the item reference are in place, as the components need
    // both when they start.
    node->SetActive(false);
    auto* mono = node->AddComponent<MonoUpgrades>();
    for (int damage : {5, 6}) {
        auto level = std::make_unique<UpgradeExample>();
        level->Damage = damage;
        mono->_levels.push_back(std::move(level));
    }
    auto* usage = node->AddComponent<UsageUpgradeExample>();
    usage->ScriptableUpgrades.Set(item);
    // Must exist before the node is activated, or the two opening lines with the starting levels
    // would be lost.
    platform::LogCapture log;
    node->SetActive(true);
    engine.Step(0.02f);
    // Exactly the price of level 1. The purchase spends it all, yet UpgradeScriptable() still
    // reaches Damage 30, so that path moves up a level without paying.
    coins->Count(100);
    usage->BuyScriptable();
    usage->UpgradeMono();
    usage->UpgradeScriptable();
    EXPECT_EQ(log.Texts(platform::LogLevel::Info),
              (std::vector<std::string>{"current scriptable Damage equal: 10", "current mono Damage equal: 5",
                                        "current scriptable Damage equal: 20", "current mono Damage equal: 6",
                                        "current scriptable Damage equal: 30"}));
    node->SetActive(false);  // no longer following
    log.Clear();
    // Changes the level of the item itself, which outlives the node's activity; a subscription
    // still in place would log here.
    item->CurrentUpgradeIndex(0);
    EXPECT_TRUE(log.Texts(platform::LogLevel::Info).empty());
}

}  // namespace

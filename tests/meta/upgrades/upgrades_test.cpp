/*
 * Checks three ways of holding upgrade levels: a fixed list, where setting the index normalises it
 * and raises the new level; a ladder that makes levels from their number and sells them for a
 * currency; and a behaviour that applies its own stored level. The index rule is tested alone
 * first, since the list cases build on it. Bought levels are read back through SaveManager, and
 * the ladder is also rebuilt after a restart to show that its level comes from the store.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "meta/PlayerStoreFixture.h"
#include "meta/currency/Currency.h"
#include "meta/upgrades/InfinityUpgrades.h"
#include "meta/upgrades/UpgradeBehavior.h"
#include "meta/upgrades/UpgradeExample.h"
#include "meta/upgrades/UpgradeIndex.h"
#include "meta/upgrades/Upgrades.h"
#include "persistence/SaveManager.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneNode.h"

namespace {

using namespace meta;

struct IndexCase {
    int32_t value, count;
    bool looping;
    int32_t expected;
};

// When looping, the value is taken modulo count - 1 and negatives are shifted up: with 4 entries,
// 4 gives 1 and -1 gives 2. Without looping it is clamped to 0..count - 1. A single entry would
// make the period 0, so that length needs an answer of its own.
TEST(UpgradeIndexTest, NormalisesWithAPeriodOfOneLessThanTheLength) {
    const IndexCase cases[] = {
        {7, 4, false, 3}, {-1, 4, false, 0}, {2, 4, false, 2},   // clamped
        {3, 4, true, 0},  {4, 4, true, 1},   {2, 4, true, 2},     // period 3: never rests on the last
        {-1, 4, true, 2}, {5, 1, true, 0},   {5, 0, false, 0},    // a one-entry or empty list gives 0
    };
    for (const auto& c : cases)
        EXPECT_EQ(NormalizeUpgradeIndex(c.value, c.count, c.looping), c.expected)
            << c.value << " of " << c.count << (c.looping ? " looping" : "");
}

// Damage is 10, 20, 30 and so on by position, so a check can tell from the number which level it
// received.
std::vector<std::unique_ptr<UpgradeExample>> Levels(int count) {
    std::vector<std::unique_ptr<UpgradeExample>> levels;
    for (int i = 0; i < count; ++i) {
        levels.push_back(std::make_unique<UpgradeExample>());
        levels.back()->Damage = 10 * (i + 1);
    }
    return levels;
}

class UpgradeListTest : public PlayerStoreFixture {
protected:
    platform::Engine& engine = Engine();
};

TEST_F(UpgradeListTest, SettingTheIndexNormalisesAndRaisesTheNewLevelThroughTypedContainers) {
    MonoUpgrades& mono = *platform::SceneNode::Create("Weapon")->AddComponent<MonoUpgrades>();
    // The returned vector lives until the loop ends, so its pointers can be moved out, leaving the
    // component as owner of the levels.
    for (auto& level : Levels(4)) mono._levels.push_back(std::move(level));
    auto container = mono.GetContainer<UpgradeExample>();
    ASSERT_EQ(container->TypedUpgrades().size(), 4u);
    std::vector<int> damages;
    // A null level is recorded as -1, which would stand out in the list compared below.
    container->UpgradedTyped.Add([&](UpgradeExample* level) { damages.push_back(level ? level->Damage : -1); });

    mono.CurrentUpgradeIndex(7);
    EXPECT_EQ(mono.CurrentUpgradeIndex(), 3);
    mono.CurrentUpgradeIndex(-1);
    EXPECT_EQ(container->CurrentUpgradeIndex(), 0);
    container->CurrentUpgradeIndex(2);  // through the view, to the holder
    EXPECT_EQ(mono.CurrentUpgradeIndex(), 2);
    // With 4 levels, 7 is clamped to index 3 (damage 40) and -1 to index 0 (10); the 2 set through
    // the container adds 30.
    EXPECT_EQ(damages, (std::vector<int>{40, 10, 30}));
    EXPECT_EQ(container->TypedCurrentUpgrade()->Damage, 30);

    container.reset();  // unsubscribes
    // The container held the only handler on the holder's signal, so none may remain once it is
    // destroyed.
    EXPECT_FALSE(mono.Upgraded().HasHandlers());

    // From here 4 levels have a period of 3, so 3 wraps to the first level instead of reaching the
    // last one.
    mono.IsLoopedUpgrades(true);
    mono.CurrentUpgradeIndex(3);
    EXPECT_EQ(mono.CurrentUpgradeIndex(), 0);
    mono.CurrentUpgradeIndex(4);
    EXPECT_EQ(mono.CurrentUpgradeIndex(), 1);
}

TEST_F(UpgradeListTest, APlainListKeepsItsStartingIndexAndRefusesContainers) {
    UpgradeList<UpgradeExample> list(Levels(3), 9, false);
    EXPECT_EQ(list.CurrentUpgradeIndex(), 9);  // as given, not normalised
    EXPECT_EQ(list.CurrentUpgrade(), nullptr);
    int raised = 0;
    list.UpgradedTyped.Add([&](UpgradeExample* level) { raised = level->Damage; });
    // The same 9 now goes through the setter, is clamped to index 2 and raises the level with
    // damage 30.
    list.CurrentUpgradeIndex(9);
    EXPECT_EQ(raised, 30);
    EXPECT_THROW(list.GetContainer<UpgradeExample>(), std::logic_error);
}

// A level whose speed follows from its number.
class SpeedLevel : public InfinityUpgrade {
public:
    float Speed = 0;

protected:
    // Level 2 gives 1.0 + 0.1 * 2 = 1.2, the speed checked after a purchase.
    void OnInitByLevel(int32_t level) override { Speed = 1.0f + 0.1f * static_cast<float>(level); }
};

class InfinityUpgradesTest : public PlayerStoreFixture {
protected:
    void SetUp() override {
        coins = std::make_shared<Currency>();
        coins->SetName("Coins");
        ladder = MakeLadder();
    }
    // Each call makes a separate ladder with the same name and currency. The name is part of the
    // save key, "game.meta.Speed.level", so a second ladder reads the level the first one stored.
    std::unique_ptr<InfinityUpgradesSO> MakeLadder() {
        auto made = std::make_unique<InfinityUpgradesSO>();
        made->SetName("Speed");
        made->_upgrade = std::make_unique<SpeedLevel>();
        made->_upgradePriceMethod = std::make_unique<LinearUpgradeCost>();
        made->Currency.Set(coins);
        made->StartLevel = 1;
        return made;
    }

    platform::Engine& engine = Engine();
    std::shared_ptr<Currency> coins;
    std::unique_ptr<InfinityUpgradesSO> ladder;
};

TEST_F(InfinityUpgradesTest, TheLinearPriceGrowsWithTheLevel) {
    EXPECT_EQ(LinearUpgradeCost().CountByLevel, 50);
    EXPECT_EQ(ladder->GetPriceByLevel(0)->Count, 0);
    EXPECT_EQ(ladder->GetPriceByLevel(1)->Count, 50);
    EXPECT_EQ(ladder->GetPriceByLevel(4)->Count, 200);
    EXPECT_EQ(ladder->GetPriceByLevel(100)->Count, 5000);
    // With no price method a level costs nothing, however high it is.
    ladder->_upgradePriceMethod.reset();
    EXPECT_EQ(ladder->GetPriceByLevel(100)->Count, 0);
}

TEST_F(InfinityUpgradesTest, BuyingPaysTheNextLevelRaisesItFirstThenStoresIt) {
    // Exactly the price of level 2 (2 * 50), so the purchase is just affordable and leaves 0.
    coins->Count(100);
    EXPECT_EQ(ladder->CurrentUpgradeIndex(), 1);  // StartLevel when nothing is stored
    EXPECT_TRUE(ladder->IsCanBuy());              // level 2 costs 100
    int levelSeen = -1, indexSeen = -1;
    // The index is read inside the handler to fix the order: the new level is raised before the
    // index moves from 1 to 2.
    ladder->Upgraded().Add([&](UpgradeReward* level) {
        levelSeen = static_cast<InfinityUpgrade*>(level)->LevelIndex;
        indexSeen = ladder->CurrentUpgradeIndex();
    });
    ladder->Buy();
    EXPECT_EQ(coins->Count(), 0);
    EXPECT_EQ(levelSeen, 2);
    EXPECT_EQ(indexSeen, 1);  // handlers still read the old index
    EXPECT_EQ(persistence::SaveManager::Load<int32_t>("game.meta.Speed.level", 0), 2);
    EXPECT_FALSE(ladder->IsCanBuy());  // level 3 costs 150
    EXPECT_FLOAT_EQ(static_cast<SpeedLevel*>(ladder->CurrentUpgrade())->Speed, 1.2f);
    // The ladder makes levels on demand, so there is no list to show.
    EXPECT_TRUE(ladder->Upgrades().empty());

    Restart();
    auto again = MakeLadder();
    // The new ladder also has StartLevel 1, so the 2 can only come from the store.
    EXPECT_EQ(again->CurrentUpgradeIndex(), 2);
    EXPECT_EQ(coins->Count(), 0);
}

// A behaviour counting the levels it was given.
class CountingBehavior : public UpgradeBehavior {
public:
    std::vector<int32_t> applied;
    void Start() override { Init(); }
    int32_t StoredLevel() const { return Level(); }

protected:
    // Follows "upgrades." in the key under which the level is saved.
    std::string KeyPostfix() const override { return "Magnet"; }
    void SetLevelInternal(int32_t levelIndex) override { applied.push_back(levelIndex); }
};

TEST_F(InfinityUpgradesTest, ABehaviourUpgradesItselfUnderItsKeyAndFiresItsAction) {
    CountingBehavior& behavior = *platform::SceneNode::Create("Magnet")->AddComponent<CountingBehavior>();
    int fired = 0;
    // Set before the first step, so that an action fired by the start itself would be counted too.
    behavior._upgradeAction = framework::Action<>([&] { ++fired; });
    engine.Step(0.02f);  // first start applies the stored level
    behavior.Upgrade();
    // The 0 comes from the start with nothing stored, the 1 from Upgrade(); of these two only the
    // upgrade fires the action.
    EXPECT_EQ(behavior.applied, (std::vector<int32_t>{0, 1}));
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(persistence::SaveManager::Load<int32_t>("upgrades.Magnet", 0), 1);
}

}  // namespace

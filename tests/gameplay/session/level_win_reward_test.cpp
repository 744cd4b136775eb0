// The win reward: paid once, raised by the shop's income ladder (shipped content: a factor of 1
// at level 0, a quarter more per level), rounded to whole coins.
#include <gtest/gtest.h>

#include "gameplay/session/LevelWinReward.h"
#include "helpers/GameContent.h"
#include "helpers/TestEngine.h"
#include "meta/currency/Currency.h"
#include "meta/upgrades/InfinityUpgrades.h"
#include "platform/core/SceneNode.h"
#include "platform/resources/Resources.h"

namespace {

TEST(LevelWinReward, PaysOnceAndTheIncomeLadderRaisesWhatIsPaid) {
    struct Case { int incomeLevel; int count; int paid; };
    for (const Case& c : {Case{0, 20, 20}, Case{1, 20, 25}, Case{2, 35, 53}, Case{-3, 20, 20}}) {
        squad_test::TestEngine test(squad_test::GameContentDir());
        auto income = platform::Resources::Load<meta::InfinityUpgradesSO>(gameplay::LevelWinReward::IncomePath);
        auto coins = platform::Resources::Load<meta::Currency>("Meta/Currencies/Coins");
        ASSERT_TRUE(income && coins);
        income->CurrentUpgradeIndex(c.incomeLevel);
        auto* reward = platform::SceneNode::Create("Level")->AddComponent<gameplay::LevelWinReward>();
        reward->_reward.Сurrency.Set(coins);
        reward->_reward.Count = c.count;
        const int before = coins->Count();
        EXPECT_EQ(reward->Paying().Count, c.paid) << "income level " << c.incomeLevel;
        EXPECT_TRUE(reward->Pay());
        EXPECT_FALSE(reward->Pay()) << "paid once";
        EXPECT_EQ(coins->Count() - before, c.paid) << "income level " << c.incomeLevel;
    }
}

}  // namespace

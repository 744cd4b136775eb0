// Whole-level scenarios: the test level placed in a headless gameplay scene, driven by scripted
// pointer and key input.
#include <algorithm>
#include <map>
#include <vector>

#include "LevelFixture.h"
#include "gameplay/movers/ArcShuttle.h"
#include "gameplay/path/MoveByTransformsPath.h"
#include "gameplay/path/MoveToPoint.h"
#include "gameplay/squad/Health.h"
#include "gameplay/squad/PlayerMovement.h"

namespace gameplaytest {
namespace {

using gameplay::LevelPopup;
using platform::Vec3;

class LevelScenario : public LevelFixture {};

float MinZ(const std::vector<gameplay::PlayerUnit*>& units) {
    float z = 1e9f;
    for (auto* u : units) z = std::min(z, u->Node().Position().z);
    return z;
}

TEST_F(LevelScenario, TheSquadStandsUntilThePointerIsHeldThenWalksAlongThePath) {
    PlaceLevel();
    Seconds(1);
    const float startZ = MinZ(LivingUnits());
    EXPECT_FALSE(Current()->Player()->Movement()->GetIsUnitsMoving());

    Press();
    Seconds(4);
    EXPECT_TRUE(Current()->Player()->Movement()->GetIsUnitsMoving());
    ASSERT_EQ(LivingUnits().size(), 5u);
    // Four seconds at 3 units per second: every unit has gone well down the path, and the squad
    // node sits on the centroid of the units.
    EXPECT_GT(MinZ(LivingUnits()), startZ + 5);
    Vec3 sum;
    for (auto* u : LivingUnits()) sum += u->Node().Position();
    EXPECT_LT(Vec3::Distance(Current()->Player()->Node().Position(), sum / 5.0f), 0.2f);
    for (auto* u : LivingUnits()) EXPECT_LT(std::abs(u->Node().Position().x), 3.0f) << u->Node().Name();
    // The damage volume at z = 6 took one hit point from each.
    for (auto* u : LivingUnits()) EXPECT_EQ(u->Health()->currentHealth, 2) << u->Node().Name();
}

TEST_F(LevelScenario, ReleasingMidWayLinesTheUnitsUpAroundTheCentroid) {
    PlaceLevel();
    Press();
    Seconds(2);
    const Vec3 centroid = Current()->Player()->Node().Position();
    Release();
    Frames(1);
    EXPECT_TRUE(Units().IsUnitsLineUped());
    const std::vector<Vec3> local = {{0, 0, 0}, {-1.5f, 0, 0}, {1.5f, 0, 0}, {-0.75f, 0, -1.5f}, {0.75f, 0, -1.5f}};
    const auto units = LivingUnits();
    ASSERT_EQ(units.size(), 5u);
    for (size_t i = 0; i < units.size(); ++i) {
        const Vec3 target = centroid + Vec3(-1.5f, 0, 2) + local[i];
        EXPECT_EQ(units[i]->MoveToPoint()->movePoint, target) << i;
        EXPECT_FALSE(units[i]->MoveToPoint()->isFinished);
    }
    Seconds(3);
    for (size_t i = 0; i < units.size(); ++i) {
        const Vec3 target = centroid + Vec3(-1.5f, 0, 2) + local[i];
        EXPECT_TRUE(units[i]->MoveToPoint()->isFinished) << i;
        EXPECT_LT(Vec3::Distance(units[i]->Node().Position(), target), 0.9f) << i;
    }
    EXPECT_FALSE(Current()->Player()->Movement()->GetIsUnitsMoving());
}

TEST_F(LevelScenario, UnitsDieAtTheThirdDamageVolumeAndTheLoseFollowsTheLastDeath) {
    gameplay::Level* level = PlaceLevel();
    // Two more damage volumes after the level's own at z = 6.
    auto volume = platform::Resources::Load<platform::Template>("Prefabs/DamageVolume");
    platform::SceneNode* hazards = level->Node().Find("Hazards");
    platform::Instantiate(*volume, Vec3(0, 0, 8), platform::Quat::Identity(), hazards);
    platform::Instantiate(*volume, Vec3(0, 0, 10), platform::Quat::Identity(), hazards);
    platform::SceneNode* fxHolder = gameplay::Game::Instance()->World()->FxHolderTrans();
    ASSERT_NE(fxHolder, nullptr);

    // Every death shows a burst at the unit's splash height (0.5 in the shipped unit) above the spot
    // where it died; the bursts come from a pool, so the holder never holds more copies than deaths.
    auto burstShownAt = [&](Vec3 spot) {
        for (size_t i = 0; i < fxHolder->ChildCount(); ++i)
            if (fxHolder->GetChild(i)->ActiveSelf() && fxHolder->GetChild(i)->Position() == spot) return true;
        return false;
    };
    Press();
    std::vector<Vec3> deaths;
    double lastDeath = 0;
    for (int frame = 0; frame < 60 * 8 && deaths.size() < 5; ++frame) {
        std::map<gameplay::PlayerUnit*, Vec3> before;
        for (auto* u : LivingUnits()) before[u] = u->Node().Position();
        Frames(1);
        const auto alive = LivingUnits();
        for (auto& [unit, pos] : before)
            if (std::find(alive.begin(), alive.end(), unit) == alive.end()) {
                deaths.push_back(pos);
                lastDeath = platform::Time::GameTime();
                EXPECT_NEAR(pos.z, 10, 1.2f);  // died at the third volume
                EXPECT_TRUE(burstShownAt(pos + Vec3(0, 0.5f, 0))) << pos.x << " " << pos.y << " " << pos.z;
            }
        ASSERT_LE(fxHolder->ChildCount(), deaths.size());
    }
    ASSERT_EQ(deaths.size(), 5u);
    ASSERT_GE(fxHolder->ChildCount(), 1u);
    EXPECT_TRUE(popups.empty());
    EXPECT_EQ(Units().DeadUnitsCount(), 5);
    Seconds(2);
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_EQ(popups[0].popup, LevelPopup::Lose);
    EXPECT_NEAR(popups[0].time - lastDeath, 1.5, kDt + 1e-4);
}

TEST_F(LevelScenario, AUnitEnteringTheFinishAsksForTheWinPopupTwoSecondsLater) {
    gameplay::Level* level = PlaceLevel();
    Press();
    double winStarted = -1;
    for (int frame = 0; frame < 60 * 20 && winStarted < 0; ++frame) {
        Frames(1);
        if (level->IsWin()) winStarted = platform::Time::GameTime();
    }
    ASSERT_GE(winStarted, 0) << "no unit reached the finish";
    EXPECT_GT(MinZ(LivingUnits()), 20.0f);
    EXPECT_TRUE(popups.empty());
    Seconds(2.5f);
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_EQ(popups[0].popup, LevelPopup::Win);
    EXPECT_NEAR(popups[0].time - winStarted, 2.0, kDt + 1e-4);
    EXPECT_FALSE(level->IsLose());
}

TEST_F(LevelScenario, AWonLevelHaltsTheSquadForGoodAndItsUnitsCanNoLongerDie) {
    gameplay::Level* level = PlaceLevel();
    Press();
    for (int frame = 0; frame < 60 * 20 && !level->IsWin(); ++frame) Frames(1);
    ASSERT_TRUE(level->IsWin()) << "no unit reached the finish";
    Frames(1);
    EXPECT_TRUE(Units().IsHaltedForWin());
    EXPECT_TRUE(Units().IsUnitsLineUped()) << "the units gather in formation";
    // The pointer is still held, then released and pressed again: the squad stays where it is.
    Seconds(2);
    Release();
    Frames(2);
    Press();
    Seconds(3);
    const auto units = LivingUnits();
    ASSERT_FALSE(units.empty());
    std::vector<Vec3> settled;
    for (auto* u : units) settled.push_back(u->Node().Position());
    Seconds(3);
    EXPECT_FALSE(Current()->Player()->Movement()->GetIsUnitsMoving());
    for (size_t i = 0; i < units.size(); ++i) {
        EXPECT_FLOAT_EQ(units[i]->Agent()->speed, 0) << i;
        EXPECT_LT(Vec3::Distance(units[i]->Node().Position(), settled[i]), 0.05f) << i;
        const int hp = units[i]->Health()->GetCurrentValue();
        units[i]->Health()->DealDamage(3);  // a trap that still reaches them hurts nobody
        EXPECT_EQ(units[i]->Health()->GetCurrentValue(), hp) << i;
    }
    Seconds(3);
    EXPECT_EQ(LivingUnits().size(), units.size());
    EXPECT_FALSE(level->IsLose());
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_EQ(popups[0].popup, LevelPopup::Win);
}

TEST_F(LevelScenario, TheWKeyWinsAndTheLKeyLosesTheCurrentLevel) {
    gameplay::Level* level = PlaceLevel();
    Frames(2);
    Input("key W");
    Frames(1);
    EXPECT_TRUE(level->IsWin());
    EXPECT_TRUE(popups.empty());  // the popup comes in a later frame
    Frames(1);
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_EQ(popups[0].popup, LevelPopup::Win);

    Input("key L");
    Frames(2);
    ASSERT_EQ(popups.size(), 2u);
    EXPECT_EQ(popups[1].popup, LevelPopup::Lose);
    EXPECT_TRUE(level->IsLose());
    EXPECT_TRUE(Units().IsHaltedForWin()) << "the win halted the squad; the debug loss still opened its popup";
}

// Level6's ball toss as authored: thrown to the mascot's hands while the mascot walks to the
// corridor's exit, held there, thrown home, again and again; the same input gives the same flight.
TEST_F(LevelScenario, Level6sBallFliesToTheMascotsHandsAndBackTheSameWayEveryRun) {
    auto flight = [&] {
        gameplay::Level* level = PlaceLevel("Levels/Level6");
        platform::SceneNode* ball = squad_test::Require(level->Node().Find("BallToss/Ball"), "Level6 BallToss/Ball");
        platform::SceneNode* hands = squad_test::Require(level->Node().Find("Mascot/Hands"), "Level6 Mascot/Hands");
        auto* shuttle = squad_test::Require(ball->GetComponent<gameplay::ArcShuttle>(), "ArcShuttle on the ball");
        std::vector<Vec3> track;
        float closest = 1e9f, highest = 0;
        for (int i = 0; i < 12 * 60; ++i) {
            Frames(1);
            if (i % 30 == 0) track.push_back(ball->Position());
            closest = std::min(closest, Vec3::Distance(ball->Position(), hands->Position()));
            highest = std::max(highest, ball->Position().y);
        }
        EXPECT_GE(shuttle->Catches(), 2) << "two throws in twelve seconds";
        EXPECT_LE(closest, 0.2f) << "caught in the hands";
        EXPECT_GT(highest, 2.5f) << "on an arc over the squad's heads";
        level->Node().Destroy();
        Frames(1);
        return track;
    };
    const std::vector<Vec3> first = flight();
    const std::vector<Vec3> second = flight();
    ASSERT_EQ(first.size(), second.size());
    for (size_t i = 0; i < first.size(); ++i) EXPECT_EQ(first[i], second[i]) << "sample " << i;
}

}  // namespace
}  // namespace gameplaytest

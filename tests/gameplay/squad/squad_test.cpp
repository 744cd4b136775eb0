// The squad: hit points, standing and walking, the formation, the loss rule and the unit animation.
#include <vector>

#include "../LevelFixture.h"
#include "gameplay/interaction/DragObject.h"
#include "gameplay/path/MoveToPoint.h"
#include "gameplay/session/MainCamera.h"
#include "gameplay/squad/Health.h"
#include "gameplay/squad/PlayerMovement.h"
#include "platform/render/ParticleEffect.h"
#include "platform/anim/Animator.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/haptics/Haptics.h"

namespace gameplaytest {
namespace {

using gameplay::Health;
using platform::Vec3;

// Covers hit points on their own and then the squad inside a placed level. The Health test runs a
// table of changes on bare units. The Squad fixture places the default level in SetUp, and its
// tests press, release or deal damage, then step frames and look at agents, formation, effects,
// camera shake, haptics and popups. Units start with 3 hit points, so damage of 3 kills and damage
// of 1 wounds. Some results are there within the call and others only after a frame, so the Frames
// calls between an action and its check matter.
TEST(Health, ChangesClampAndRaiseTheEventBeforeRefreshingTheDeathFlag) {
    struct Case { int current; const char* op; int count; int expected; bool dead; };
    // The maximum is 3 by default, so 1 + 5 stops at 3 and 2 - 5 stops at 0. The fourth case
    // starts dead and shows that restoring a point clears the flag.
    const std::vector<Case> cases = {
        {1, "Restore", 5, 3, false}, {2, "DealDamage", 5, 0, true}, {3, "DealDamage", 1, 2, false},
        {0, "Restore", 1, 1, false}, {1, "Reset", 0, 3, false},
    };
    platform::Engine engine;
    for (const Case& c : cases) {
        auto* health = platform::SceneNode::Create("Unit")->AddComponent<Health>();
        // Written straight to the fields, so the starting state raises no event.
        health->currentHealth = c.current;
        health->isDead = c.current <= 0;
        // Starts as the opposite of the current flag, so a listener that never ran would fail the
        // comparison below.
        bool deadSeenByListener = !health->isDead;
        int raised = 0;
        health->SubscribeHPChanged([&] {
            ++raised;
            deadSeenByListener = health->isDead;
        });
        const bool deadBefore = health->isDead;
        if (std::string(c.op) == "Restore") health->Restore(c.count);
        else if (std::string(c.op) == "DealDamage") health->DealDamage(c.count);
        else health->Reset();
        EXPECT_EQ(health->GetCurrentValue(), c.expected) << c.op << " " << c.current;
        EXPECT_EQ(raised, 1);
        EXPECT_EQ(deadSeenByListener, deadBefore) << "listeners run before the flag is refreshed";
        EXPECT_EQ(health->GetIsDead(), c.dead);
    }
    auto* health = platform::SceneNode::Create("Unit")->AddComponent<Health>();
    health->SetCurrentHealth(10);  // no clamping, no event
    health->SetMaxHealth(-1);
    EXPECT_EQ(health->GetCurrentValue(), 10);
    EXPECT_EQ(health->GetMaxValue(), -1);
}

class Squad : public LevelFixture {
protected:
    void SetUp() override {
        LevelFixture::SetUp();
        PlaceLevel();
    }
    gameplay::PlayerMovement& Movement() { return *squad_test::Require(CurrentPlayer()->Movement(), "movement of the player"); }
};

TEST_F(Squad, APressAndAReleaseInOneFrameLeaveTheSquadStandingAndLinedUp) {
    Frames(5);
    // Both happen before any frame runs, so the squad should never get to walk.
    Press();
    Release();
    Frames(1);
    EXPECT_TRUE(Units().IsUnitsLineUped());
    EXPECT_FALSE(Movement().GetIsUnitsMoving());
    for (auto* u : LivingUnits()) EXPECT_FLOAT_EQ(u->Agent()->speed, 0);
}

TEST_F(Squad, TheFormationIsHandedOutOncePerStopAroundTheCentroidOfThatMoment) {
    Frames(5);
    gameplay::PlayerUnit* first = LivingUnits()[0];
    const Vec3 handedOut = first->MoveToPoint()->movePoint;
    // A marker no formation would produce: if places were handed out again, it would be
    // overwritten.
    first->MoveToPoint()->movePoint = {99, 0, 99};
    Units().SetUnitsSpeed(0);  // already lined up: nothing new
    EXPECT_EQ(first->MoveToPoint()->movePoint, Vec3(99, 0, 99));

    Press();
    Seconds(1.5f);
    for (auto* u : LivingUnits()) EXPECT_TRUE(u->MoveToPoint()->isFinished);  // walking ended the line-up
    // Read just before the release, because the formation is laid out around the centre the squad
    // has at the moment it stops.
    const Vec3 centroid = Current()->Player()->Node().Position();
    Release();
    Frames(1);
    // The first unit's place is 1.5 to the left of the centre and 2 ahead of it.
    EXPECT_EQ(first->MoveToPoint()->movePoint, centroid + Vec3(-1.5f, 0, 2));
    // The squad has walked on since the first line-up, so an unchanged point would mean the old
    // one was kept.
    EXPECT_NE(first->MoveToPoint()->movePoint, handedOut);
}

TEST_F(Squad, TheLevelIsLostAtTheLastDeathAndTheLosePopupFollowsOneAndAHalfSecondsLater) {
    Frames(5);
    auto units = LivingUnits();
    ASSERT_EQ(units.size(), 5u);
    // Kills all but the last unit, one per frame; the level must not be lost while one is alive.
    for (size_t i = 0; i + 1 < units.size(); ++i) {
        units[i]->Health()->DealDamage(3);
        Frames(1);
        EXPECT_FALSE(Current()->IsLose()) << "after death " << i + 1;
        EXPECT_EQ(Units().DeadUnitsCount(), static_cast<int>(i + 1));
    }
    Frames(30);
    // Taken while a unit still stands, since the death of the last one leaves no centre to
    // compute.
    const Vec3 lastCentroid = Current()->Player()->Node().Position();
    const double death = platform::Time::GameTime();
    units.back()->Health()->DealDamage(3);
    // The loss is known within the call that kills the last unit; only its popup is delayed.
    EXPECT_TRUE(Current()->IsLose());
    // Together with the 31 frames below this just passes the delay of 1.5 s, so the popup is
    // checked shortly before and shortly after it is due.
    Frames(60);
    EXPECT_TRUE(popups.empty());
    Frames(31);
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_EQ(popups[0].popup, gameplay::LevelPopup::Lose);
    EXPECT_NEAR(popups[0].time - death, 1.5, kDt + 1e-4);
    // With nobody left the camera's node stays at the last centroid; the walk test reads false.
    EXPECT_EQ(Current()->Player()->Node().Position(), lastCentroid);
    EXPECT_FALSE(Movement().GetIsUnitsMoving());
    // One burst for each of the five deaths. Finished bursts count too, as they stay under this
    // holder while they wait to be used again.
    EXPECT_EQ(gameplay::Game::Instance()->World()->FxHolderTrans()->ChildCount(), 5u);
}

TEST_F(Squad, AHitThatLeavesTheUnitAliveShowsAShortHitEffectOnTheUnit) {
    Frames(1);
    gameplay::PlayerUnit* unit = LivingUnits()[0];
    platform::SceneNode* fxHolder = gameplay::Game::Instance()->World()->FxHolderTrans();
    // Counts copies by name under the unit, which tells a replayed effect from a newly added one.
    auto hitEffects = [&] { return CountChildrenNamed(unit->Node(), "HitFX"); };
    unit->Health()->DealDamage(1);
    EXPECT_EQ(hitEffects(), 1);
    unit->Health()->Restore(1);
    EXPECT_EQ(hitEffects(), 1) << "healing shows nothing";
    auto playing = [&] {
        // Looks the effect up on every call and reads a missing one as not playing.
        platform::SceneNode* fx = unit->Node().Find("HitFX");
        auto* effect = fx ? fx->GetComponent<platform::ParticleEffect>() : nullptr;
        return effect && effect->IsPlaying();
    };
    EXPECT_TRUE(playing());
    Frames(60);
    EXPECT_FALSE(playing()) << "the effect fades out";
    EXPECT_EQ(fxHolder->ChildCount(), 0u) << "hits leave no death effects";
    unit->Health()->DealDamage(1);
    EXPECT_EQ(hitEffects(), 1) << "the next hit plays the same effect again: no copy per hit";
    EXPECT_TRUE(playing());
    // Back to full health, so that the next 3 points are exactly what it takes to kill.
    unit->Health()->Restore(1);
    unit->Health()->DealDamage(3);
    EXPECT_EQ(fxHolder->ChildCount(), 1u) << "the death shows the burst instead";
}

TEST_F(Squad, ADeathGivesTheCameraAShortShakeThatDiesAway) {
    Frames(1);
    platform::VirtualCamera* camera = Current()->MainCamera()->_virtualCamera.Get();
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(camera->Noise().AmplitudeGain, 0.0f);
    LivingUnits()[0]->Health()->DealDamage(3);
    // The shake must be running one frame after the death and be back at exactly zero 30 frames
    // later.
    Frames(1);
    EXPECT_GT(camera->Noise().AmplitudeGain, 0.2f);
    Frames(30);
    EXPECT_EQ(camera->Noise().AmplitudeGain, 0.0f) << "still again after a fraction of a second";
}

TEST_F(Squad, DeathEffectsGoWhenTheNextLevelBecomesCurrent) {
    Frames(5);
    platform::SceneNode* holder = gameplay::Game::Instance()->World()->FxHolderTrans();
    ASSERT_NE(holder, nullptr);
    auto units = LivingUnits();
    units[0]->Health()->DealDamage(3);
    units[1]->Health()->DealDamage(3);
    Frames(1);
    ASSERT_EQ(holder->ChildCount(), 2u);
    Current()->Init(nullptr);  // the same level again: its effects stay
    Frames(1);
    EXPECT_EQ(holder->ChildCount(), 2u);

    // The old level is removed and a frame runs before the next is placed, so the holder is
    // checked across a real change of level.
    Current()->Node().Destroy();
    Frames(1);
    PlaceLevel();  // the next level: it starts without the effects of the one before
    Frames(1);
    EXPECT_EQ(holder->ChildCount(), 0u);
    LivingUnits()[0]->Health()->DealDamage(3);
    Frames(1);
    // The holder still works after being emptied: a death in the new level adds its effect as
    // usual.
    EXPECT_EQ(holder->ChildCount(), 1u);
}

TEST_F(Squad, AFinishedDeathBurstGoesBackToItsPoolAndTheNextDeathShowsItAgain) {
    Frames(1);
    platform::SceneNode* fxHolder = gameplay::Game::Instance()->World()->FxHolderTrans();
    LivingUnits()[0]->Health()->DealDamage(3);
    ASSERT_EQ(fxHolder->ChildCount(), 1u);
    platform::SceneNode* burst = fxHolder->GetChild(0);
    EXPECT_TRUE(burst->ActiveSelf());
    Seconds(1.5f);  // a second of emission, then the last particles fade
    EXPECT_FALSE(burst->ActiveSelf()) << "given back once its particles are gone";

    // The first unit is dead and no longer in the list, so index 0 is now another unit.
    gameplay::PlayerUnit* next = LivingUnits()[0];
    // Computed before the damage, from the unit's own height offset, so the reused burst can be
    // checked for having moved to the new place.
    const Vec3 spot = next->Node().Position() + Vec3(0, next->splashFXHeightOffset, 0);
    next->Health()->DealDamage(3);
    ASSERT_EQ(fxHolder->ChildCount(), 1u) << "the same copy, not a new one";
    EXPECT_TRUE(burst->ActiveSelf());
    EXPECT_EQ(burst->Position(), spot);
    auto* fx = burst->GetComponent<platform::ParticleEffect>();
    ASSERT_NE(fx, nullptr);
    EXPECT_TRUE(fx->Particles().empty()) << "the body squashes first";
    // Long enough for the squash to end and the burst to start. Exactly burstCount particles then
    // show that the reused copy was emptied and played once.
    Seconds(0.12f);
    EXPECT_TRUE(burst->ActiveSelf()) << "kept while it squashes, not given back";
    EXPECT_EQ(fx->Particles().size(), static_cast<size_t>(fx->burstCount)) << "played once from the start";
}

TEST_F(Squad, TheFirstFrameSetsOnlyIdleAndWalkingSwapsTheParametersInOneFrame) {
    Frames(1);
    platform::Animator* animator = LivingUnits()[0]->GetComponent<platform::Animator>();
    ASSERT_NE(animator, nullptr);
    EXPECT_TRUE(animator->GetBool("isIdle"));
    EXPECT_FALSE(animator->GetBool("isWalk"));
    Press();
    Frames(2);  // the release of the agents' stop reaches them at the first physics step
    EXPECT_TRUE(Movement().GetIsUnitsMoving());
    EXPECT_TRUE(animator->GetBool("isWalk"));
    EXPECT_FALSE(animator->GetBool("isIdle"));
    EXPECT_EQ(animator->CurrentStateName(), "Walk");
}

TEST_F(Squad, EveryUnitRecordsTheSquadSpeedOnce) {
    for (auto* u : LivingUnits()) {
        EXPECT_FLOAT_EQ(u->InitSpeed(), 3);
        // The units already took the squad's speed of 3 when the level was placed, so this later
        // value must be ignored.
        u->SetInitSpeed(7);
        EXPECT_FLOAT_EQ(u->InitSpeed(), 3);
    }
    EXPECT_EQ(Units().InitUnitsCount(), 5);
}

// Haptic feedback through the game's vibration configuration (Configs/VibrationConfig.json):
// a hit is light, a death medium, the lost level hard.
TEST_F(Squad, HitsDeathsAndTheLostLevelVibrateLightMediumAndHard) {
    Frames(1);
    using platform::HapticStrength;
    // A reference to the live list, so each size below includes what has been recorded since.
    const auto& records = platform::Haptics::Recording()->Records();
    auto units = LivingUnits();
    units[0]->Health()->DealDamage(1);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].strength, HapticStrength::Light);
    EXPECT_EQ(records[0].durationMs, 20);
    units[0]->Health()->Restore(1);
    EXPECT_EQ(records.size(), 1u) << "healing is felt as nothing";
    // Kills all five units, the last of which also loses the level.
    for (size_t i = 0; i < units.size(); ++i) units[i]->Health()->DealDamage(3);
    // One light hit, five deaths and one lost level make 7 records.
    ASSERT_EQ(records.size(), 1u + units.size() + 1u);
    // Index 0 is the earlier light hit, so the deaths take 1 to 5 and the lost level comes last.
    for (size_t i = 1; i <= units.size(); ++i) {
        EXPECT_EQ(records[i].strength, HapticStrength::Medium) << i;
        EXPECT_EQ(records[i].durationMs, 50) << i;
    }
    EXPECT_EQ(records.back().strength, HapticStrength::Hard);
    EXPECT_EQ(records.back().durationMs, 150);
}

TEST_F(Squad, APressThatADraggedObjectTakesForItselfLeavesTheSquadStandingAndTheNextOneWalksIt) {
    Frames(5);
    // Every press lands on a block that the pointer drags.
    platform::SceneNode* block = platform::SceneNode::Create("Block");
    block->AddComponent<gameplay::DragObject>();
    auto* input = engine.GetSystem<platform::InputSystem>();
    // Returns the block for any ray, so the press hits it wherever the pointer is.
    input->SetPicker([block](const platform::Ray&) { return block; });
    Press();
    Frames(3);
    EXPECT_FALSE(Movement().GetIsUnitsMoving());
    // Ends the drag, so that the press further down counts as a new one.
    Release();
    Frames(1);
    // From here rays hit nothing, and the press is free to move the squad.
    input->SetPicker([](const platform::Ray&) -> platform::SceneNode* { return nullptr; });
    Press();
    Frames(2);
    EXPECT_TRUE(Movement().GetIsUnitsMoving());
}

}  // namespace
}  // namespace gameplaytest

/*
 * Drives Animator and ClipPlayer with hand-made states and clips, stepping the engine by fixed
 * amounts so that the elapsed time is known exactly. Parameters set on an animator are looked at
 * by its transitions during a step, so a state change shows only after the next one, while Play
 * switches at once. Wrong names and types are expected to warn in the log and leave the object as
 * it was.
 */
#include <gtest/gtest.h>

#include "platform/anim/Animator.h"
#include "platform/anim/ClipPlayer.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneNode.h"
#include "platform/core/Time.h"

using namespace platform;

namespace {

// The order of the members matters, as they are initialised from top to bottom: the engine has to
// exist before a node is created, and the node before it gets its component.
struct AnimatorFixture : ::testing::Test {
    Engine engine;
    LogCapture log;
    SceneNode* node = SceneNode::Create("Unit");
    Animator* animator = node->AddComponent<Animator>();

    // Parameters only; each test adds the states it needs, and the first one added is where the
    // animator starts.
    void SetUp() override {
        animator->AddParameter("isWalk", AnimatorParameterType::Bool);
        animator->AddParameter("level", AnimatorParameterType::Int);
        animator->AddParameter("blend", AnimatorParameterType::Float);
        animator->AddParameter("show", AnimatorParameterType::Trigger);
    }
};

}  // namespace

TEST_F(AnimatorFixture, ParametersKeepTheirValuesByNameAndByHash) {
    animator->SetBool("isWalk", true);
    animator->SetInteger("level", 3);
    animator->SetFloat("blend", 0.25f);
    EXPECT_TRUE(animator->GetBool("isWalk"));
    EXPECT_EQ(animator->GetInteger("level"), 3);
    EXPECT_EQ(animator->GetFloat("blend"), 0.25f);
    animator->SetBool(Animator::StringToHash("isWalk"), false);
    EXPECT_FALSE(animator->GetBool("isWalk"));
    // The second string is put together at run time, so equal hashes must come from the characters
    // and not from a shared literal's address.
    EXPECT_EQ(Animator::StringToHash("show"), Animator::StringToHash(std::string("sh") + "ow"));
    EXPECT_EQ(log.Count(LogLevel::Warning), 0u);
}

TEST_F(AnimatorFixture, UnknownOrMistypedParametersWarnAndChangeNothing) {
    animator->SetBool("isRun", true);
    // A nonzero float must not be converted to true: the type mismatch rejects the write.
    animator->SetFloat("isWalk", 2.0f);
    EXPECT_FALSE(animator->GetBool("isWalk"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Animator.SetBool: parameter 'isRun' does not exist"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Animator.SetFloat: parameter 'isWalk' is a bool, not a float"));
}

TEST_F(AnimatorFixture, ATriggerStaysSetUntilATransitionConsumesItOrItIsReset) {
    animator->AddState("Hidden");
    animator->AddState("Shown", 0.5f);
    animator->AddTransition({"Hidden", "Shown", {{"show", AnimatorConditionMode::If, 0}}, false, 1});
    animator->SetTrigger("show");
    // Reset before any step, so the transition never gets to see the trigger.
    animator->ResetTrigger("show");
    engine.Step(0.1f);
    EXPECT_EQ(animator->CurrentStateName(), "Hidden");

    animator->SetTrigger("show");
    EXPECT_TRUE(animator->IsTriggerSet("show"));
    engine.Step(0.1f);
    EXPECT_EQ(animator->CurrentStateName(), "Shown");
    EXPECT_FALSE(animator->IsTriggerSet("show"));  // consumed
}

TEST_F(AnimatorFixture, StatesAdvanceByGameTimeTimesSpeedAndReportTheirEnd) {
    std::vector<std::string> finished;
    animator->AddState("Idle", 2.0f, true);
    animator->AddState("Open", 1.0f);
    animator->SetOnStateFinished([&](const std::string& s) { finished.push_back(s); });
    animator->AddTransition({"Idle", "Open", {{"level", AnimatorConditionMode::Greater, 1}}, false, 1});
    // Five steps of 0.1 s are 0.5 s of a 2 s state: a normalized time of 0.25.
    engine.StepFrames(5, 0.1f);
    EXPECT_EQ(animator->CurrentStateName(), "Idle");
    EXPECT_NEAR(animator->NormalizedTime(), 0.25f, 1e-5f);
    animator->SetInteger("level", 2);
    // At this speed one step of 0.1 s advances a state by 10 s, ten times the length of Open.
    animator->SetSpeed(100);
    engine.Step(0.1f);  // enters Open, then plays it through at speed 100
    engine.Step(0.1f);
    EXPECT_EQ(animator->CurrentStateName(), "Open");
    // Exactly one entry: Open does not loop and reports its end once, though it remains the
    // current state.
    EXPECT_EQ(finished, std::vector<std::string>{"Open"});
    animator->Play("Idle");
    EXPECT_TRUE(animator->IsInState("Idle"));
    animator->Play("Nowhere");
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Animator.Play: state 'Nowhere' does not exist"));
}

TEST_F(AnimatorFixture, AnUnscaledAnimatorRunsWhileTheGameIsPaused) {
    animator->AddState("Popup", 1.0f);
    animator->SetUnscaledTime(true);
    // This animator keeps the default clock, for comparison with the unscaled one.
    auto* paused = SceneNode::Create("World")->AddComponent<Animator>();
    paused->AddState("Idle", 1.0f);
    Time::SetTimeScale(0);
    engine.StepFrames(3, 0.1f);
    Time::SetTimeScale(1);
    // Three steps of 0.1 s over a length of 1 s. The paused animator gets no time at all, so its
    // zero can be compared exactly.
    EXPECT_NEAR(animator->NormalizedTime(), 0.3f, 1e-5f);
    EXPECT_EQ(paused->NormalizedTime(), 0.0f);
}

TEST(ClipPlayer, CrossFadeQueuedPlaysTheNamedClipAfterTheCurrentOne) {
    Engine engine;
    auto* player = SceneNode::Create("Door")->AddComponent<ClipPlayer>();
    player->AddClip("Open", 1.0f);
    player->AddClip("Wobble", 0.5f);
    EXPECT_TRUE(player->Play("Open"));
    // Open lasts 1 s and the fade 0.2 s, so the fade starts at 0.8 s to end together with Open.
    EXPECT_TRUE(player->CrossFadeQueued("Wobble", 0.2f));
    // 0.7 s, just before the fade.
    engine.StepFrames(7, 0.1f);
    EXPECT_EQ(player->CurrentClip(), "Open");
    engine.StepFrames(2, 0.1f);  // 0.9 s: the fade into Wobble has begun
    EXPECT_EQ(player->CurrentClip(), "Wobble");
    // During the fade both clips play, although CurrentClip already names the incoming one.
    EXPECT_TRUE(player->IsPlaying("Open"));
    EXPECT_GT(player->CurrentWeight(), 0.0f);
    EXPECT_LT(player->CurrentWeight(), 1.0f);
    // 1.5 s in total; Wobble began at about 0.8 s and lasts 0.5 s, so it has ended as well.
    engine.StepFrames(6, 0.1f);
    EXPECT_FALSE(player->IsPlaying());

    LogCapture log;
    EXPECT_FALSE(player->CrossFadeQueued("Close"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "ClipPlayer.CrossFadeQueued: no clip named 'Close'"));
}

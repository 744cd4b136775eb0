/*
 * Drives tweens through an engine in fixed frames and compares the node's transform, the captured
 * values and the callback counts with results worked out by hand. Most tests use linear easing, so
 * the expected value is simply the elapsed share of the way. Handles are kept to kill, retarget or
 * query a tween after the frames have run. The later tests cover tweens started or killed from
 * inside callbacks, sequences, and the easing functions, which are evaluated directly without an
 * engine.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/anim/AnimationCurve.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneNode.h"
#include "platform/core/Time.h"
#include "platform/tween/Tweens.h"
#include "platform/tween/TweenSystem.h"

using namespace platform;

namespace {

// Ten frames make one second, so a frame count reads as tenths of a second.
constexpr float kFrame = 0.1f;

// Members are initialised in declaration order, so the engine exists before the node is created
// and outlives the use of the pointer in a test.
struct TweenFixture : ::testing::Test {
    Engine engine;
    SceneNode* node = SceneNode::Create("Target");

    void Frames(int n) { engine.StepFrames(n, kFrame); }
};

// Yaw of a node's forward direction in degrees, in (-180, 180].
float Yaw(const SceneNode& n) {
    // The angle is taken from the direction the node faces, not from its Euler angles, so equal
    // orientations give the same number however they were reached. A turn of 252 degrees reads as
    // -108.
    Vec3 f = n.Rotation() * Vec3::Forward();
    return std::atan2(f.x, f.z) * kRad2Deg;
}

}  // namespace

TEST_F(TweenFixture, RotationTurnsTheShortWayAcrossZero) {
    // From 350 degrees to 10 degrees is 20 degrees forward through 0, not 340 back.
    node->SetEulerAngles({0, 350, 0});
    // Halfway along the short way is 350 + 10 = 360, a yaw of 0. The long way back would be at 350
    // - 170 = 180 by then.
    Tweens::Rotate(*node, {0, 10, 0}, 1.0f).SetEase(Ease::Linear);
    Frames(5);
    EXPECT_NEAR(Yaw(*node), 0.0f, 0.05f);
    Frames(5);
    EXPECT_NEAR(Yaw(*node), 10.0f, 0.05f);
}

TEST_F(TweenFixture, LocalRotationTurnsTheShortWayWhenTheTargetIsNegative) {
    node->SetLocalEulerAngles({0, 90, 0});
    // The turn stays just under 180 degrees, where both ways would be equally long. Halfway is 90
    // - 89.5 = 0.5; going forward by 181 degrees instead would read about -179.5.
    Tweens::LocalRotate(*node, {0, -90 + 1, 0}, 1.0f).SetEase(Ease::Linear);  // 179 degrees back
    Frames(5);
    EXPECT_NEAR(Yaw(*node), 0.5f, 0.05f);
}

TEST_F(TweenFixture, FullRotationGoesTheLongWayAndSpinsWholeTurns) {
    // The end orientation equals the start, so a tween taking the short way would not move at all.
    // In full mode the angle itself runs from 0 to 360.
    Tweens::LocalRotate(*node, {0, 360, 0}, 1.0f, RotateMode::Full).SetEase(Ease::Linear);
    Frames(5);
    // Half a turn may read as 180 or -180 depending on rounding, hence the absolute value.
    EXPECT_NEAR(std::fabs(Yaw(*node)), 180.0f, 0.05f);
    Frames(2);
    EXPECT_NEAR(Yaw(*node), -108.0f, 0.05f);  // 252 degrees
}

TEST_F(TweenFixture, AKilledTweenNeverCompletesAndStopsWhereItIs) {
    int completed = 0;
    Tween t = Tweens::LocalMove(*node, {10, 0, 0}, 1.0f).SetEase(Ease::Linear).OnComplete([&] { ++completed; });
    Frames(3);
    t.Kill();
    Frames(20);
    EXPECT_EQ(completed, 0);
    EXPECT_FALSE(t.IsActive());
    EXPECT_NEAR(node->LocalPosition().x, 3.0f, 1e-4f);
}

TEST_F(TweenFixture, KillWithCompleteJumpsToTheEndAndCompletesOnce) {
    int completed = 0;
    Tween t = Tweens::LocalMove(*node, {10, 0, 0}, 1.0f).OnComplete([&] { ++completed; });
    Frames(2);
    // The callback runs inside `Kill`, since the count is checked before another frame is stepped.
    t.Kill(true);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(node->LocalPosition(), Vec3(10, 0, 0));
    t.Kill(true);  // the handle of an ended tween is harmless
    Frames(20);
    EXPECT_EQ(completed, 1);
}

TEST_F(TweenFixture, KillAllFindsTheTweensOfATargetOnly) {
    SceneNode* other = SceneNode::Create("Other");
    int completed = 0;
    Tweens::LocalMove(*node, {1, 0, 0}, 1.0f).OnComplete([&] { ++completed; });
    Tweens::Scale(*node, 2.0f, 1.0f).OnComplete([&] { ++completed; });
    float alpha = 0;
    int key = 0;
    // This tween has no node of its own, so it is tagged with the address of `key`, and `KillAll`
    // finds it by that pointer.
    Tweens::To([&] { return alpha; }, [&](float a) { alpha = a; }, 1.0f, 1.0f).SetTarget(&key);
    Tween kept = Tweens::LocalMove(*other, {1, 0, 0}, 1.0f);
    // The result is the number of tweens killed: the move and the scale of this node, not the move
    // of the other. None of them completes, and `alpha` keeps its 0 because no frame has run yet.
    EXPECT_EQ(Tweens::KillAll(node), 2);
    EXPECT_EQ(Tweens::KillAll(&key), 1);
    Frames(20);
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(alpha, 0.0f);
    EXPECT_EQ(other->LocalPosition(), Vec3(1, 0, 0));
    EXPECT_FALSE(kept.IsActive());
}

TEST_F(TweenFixture, RealTimeTweensRunUnderTimeScaleZeroAndGameTimeOnesDoNot) {
    SceneNode* other = SceneNode::Create("Other");
    Time::SetTimeScale(0);
    // `SetUpdate(true)` puts the tween on real time, so its 0.5 s pass within the ten frames even
    // at time scale 0.
    Tween real = Tweens::LocalMove(*node, {1, 0, 0}, 0.5f).SetUpdate(true);
    Tween game = Tweens::LocalMove(*other, {1, 0, 0}, 0.5f);
    Frames(10);
    EXPECT_EQ(node->LocalPosition(), Vec3(1, 0, 0));
    EXPECT_FALSE(real.IsActive());
    EXPECT_EQ(other->LocalPosition(), Vec3(0, 0, 0));
    EXPECT_TRUE(game.IsActive());
    Time::SetTimeScale(1);
}

TEST_F(TweenFixture, DelayHoldsTheStartAndTheStartValueIsReadWhenItEnds) {
    Tween t = Tweens::LocalMove(*node, {10, 0, 0}, 1.0f).SetEase(Ease::Linear).SetDelay(0.5f);
    Frames(3);
    EXPECT_FALSE(t.IsPlaying());
    node->SetLocalPosition({5, 0, 0});  // moved during the delay: the tween starts from here
    Frames(2);  // delay over, 0 seconds into the tween
    Frames(5);
    // Halfway from 5 to 10 is 7.5. A start value read when the tween was created would give 5
    // here.
    EXPECT_NEAR(node->LocalPosition().x, 7.5f, 1e-4f);
}

// One row of the loop table: the setup of a tween moving x from 0 to 1, and its state after
// `frames` steps. A negative `loops` means endless.
struct LoopCase {
    LoopType type;
    int loops;
    int frames;      // of 0.1 s, each loop lasting 1 s
    float expected;  // x, moving from 0 towards 1
    bool active;
};

// Test names may hold only letters, digits and underscores, so a negative count is spelled
// "Endless" instead of printing its minus sign. The array is indexed by the enum's numeric value,
// so its order must follow that of `LoopType`.
std::string LoopCaseName(const ::testing::TestParamInfo<LoopCase>& param) {
    const char* names[] = {"Restart", "Yoyo", "Incremental"};
    const LoopCase& c = param.param;
    return std::string(names[static_cast<int>(c.type)]) + (c.loops < 0 ? "Endless" : std::to_string(c.loops)) +
           "After" + std::to_string(c.frames) + "Frames";
}

class TweenLoops : public TweenFixture, public ::testing::WithParamInterface<LoopCase> {};

TEST_P(TweenLoops, LoopsRepeatAsTheirTypeSays) {
    const LoopCase& c = GetParam();
    int steps = 0, completed = 0;
    Tween t = Tweens::LocalMove(*node, {1, 0, 0}, 1.0f)
                  .SetEase(Ease::Linear)
                  .SetLoops(c.loops, c.type)
                  .OnStepComplete([&] { ++steps; })
                  .OnComplete([&] { ++completed; });
    Frames(c.frames);
    EXPECT_NEAR(node->LocalPosition().x, c.expected, 1e-3f);
    EXPECT_EQ(t.IsActive(), c.active);
    EXPECT_EQ(completed, c.active ? 0 : 1);
    // A step is counted at the end of each loop, the last one included, and no more after the
    // tween is done: 25 frames give 2, 40 frames with 3 loops give 3. The 1000 only stands for "no
    // limit"; the endless row reaches 5.
    EXPECT_EQ(steps, std::min(c.frames / 10, c.loops < 0 ? 1000 : c.loops));
}

// Rows that expect an active tween stop in the middle of a loop, so rounding in the summed frame
// times cannot push them over a loop's end. For example, 52 frames are five whole loops and 0.2 s
// of the sixth, which runs back: 1 - 0.2 = 0.8. The finished rows run well past their end.
INSTANTIATE_TEST_SUITE_P(
    Table, TweenLoops,
    ::testing::Values(LoopCase{LoopType::Restart, 3, 25, 0.5f, true},     // third loop, halfway
                      LoopCase{LoopType::Restart, 3, 40, 1.0f, false},    // done after 3 loops
                      LoopCase{LoopType::Yoyo, 2, 13, 0.7f, true},        // on the way back
                      LoopCase{LoopType::Yoyo, 2, 30, 0.0f, false},       // back at the start
                      LoopCase{LoopType::Yoyo, -1, 52, 0.8f, true},       // endless, sixth loop runs back
                      LoopCase{LoopType::Incremental, 3, 25, 2.5f, true}, // each loop adds one
                      LoopCase{LoopType::Incremental, 3, 50, 3.0f, false}),
    LoopCaseName);

TEST_F(TweenFixture, KillWithCompleteOfALoopedTweenEndsWhereItsLastLoopWould) {
    // Three incremental loops of 1 end at 3, not at the 1 a single loop would reach. Below, two
    // yoyo loops end where they began; the start of 0.25 tells that apart from a reset to 0.
    Tweens::LocalMove(*node, {1, 0, 0}, 1.0f).SetLoops(3, LoopType::Incremental).Kill(true);
    EXPECT_NEAR(node->LocalPosition().x, 3.0f, 1e-4f);
    SceneNode* other = SceneNode::Create("Other");
    other->SetLocalPosition({0.25f, 0, 0});
    Tweens::LocalMove(*other, {1, 0, 0}, 1.0f).SetLoops(2, LoopType::Yoyo).Kill(true);
    EXPECT_NEAR(other->LocalPosition().x, 0.25f, 1e-4f);
}

TEST_F(TweenFixture, PunchScaleSwingsOutAndReturnsToTheStart) {
    node->SetLocalScale({2, 2, 2});
    // With a vibrato of 0 there is a single swing out and back: 2 + 0.5 = 2.5 at half time. The z
    // axis has no punch and must stay at 2.
    Tween t = Tweens::PunchScale(*node, {0.5f, 0.5f, 0}, 1.0f, 0, 1.0f);
    Frames(5);
    EXPECT_NEAR(node->LocalScale().x, 2.5f, 1e-4f);  // the peak, halfway
    EXPECT_NEAR(node->LocalScale().z, 2.0f, 1e-4f);
    Frames(5);
    EXPECT_EQ(node->LocalScale(), Vec3(2, 2, 2));
    EXPECT_FALSE(t.IsActive());

    // With vibrato it swings past the start on the way back, and still ends on it.
    Tweens::PunchScale(*node, {1, 0, 0}, 1.0f, 3, 1.0f);
    float lowest = 2;
    // Stepped one frame at a time, because the dip below the start lies somewhere between the two
    // ends and is gone by the last frame.
    for (int i = 0; i < 10; ++i) {
        engine.Step(kFrame);
        lowest = std::min(lowest, node->LocalScale().x);
    }
    EXPECT_LT(lowest, 2.0f);
    EXPECT_EQ(node->LocalScale(), Vec3(2, 2, 2));
}

TEST_F(TweenFixture, ATweenWhoseNodeIsDestroyedDiesSilently) {
    int calls = 0;
    Tween t = Tweens::LocalMove(*node, {1, 0, 0}, 1.0f).OnComplete([&] { ++calls; }).OnUpdate([&] { ++calls; });
    // From here on only the handle is used, not `node`. Neither the update nor the completion
    // callback may run for a tween whose node is gone, not even through `Kill(true)`.
    node->Destroy();
    Frames(20);
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(t.IsActive());
    t.Kill(true);  // still safe
    EXPECT_EQ(calls, 0);
}

TEST_F(TweenFixture, GetterSetterTweensDriveFloatsVectorsAndColours) {
    float gain = 1;
    Vec3 v{};
    Color c = Color::White();
    Tweens::To([&] { return gain; }, [&](float g) { gain = g; }, 0.0f, 1.0f).SetEase(Ease::Linear);
    Tweens::To([&] { return v; }, [&](Vec3 x) { v = x; }, Vec3(2, 4, 6), 1.0f).SetEase(Ease::Linear);
    Tweens::To([&] { return c; }, [&](Color x) { c = x; }, Color(1, 1, 1, 0), 1.0f).SetEase(Ease::Linear);
    Frames(5);
    EXPECT_NEAR(gain, 0.5f, 1e-4f);
    EXPECT_EQ(v, Vec3(1, 2, 3));
    EXPECT_NEAR(c.a, 0.5f, 1e-4f);
    // The target colour differs from white in alpha alone, so red runs from 1 to 1 and has to stay
    // exact.
    EXPECT_EQ(c.r, 1.0f);
}

TEST_F(TweenFixture, CallbacksMayStartAndKillTweensSafely) {
    // The handle lives outside the callback that assigns it, so the test can still query the
    // second tween after the first has ended.
    Tween second;
    int secondDone = 0;
    Tween first = Tweens::LocalMove(*node, {1, 0, 0}, 0.2f).OnComplete([&] {
        second = Tweens::LocalMove(*node, {0, 0, 0}, 0.2f).OnComplete([&] { ++secondDone; });
        // These calls are added while the callback of `first` is still running, so the tween
        // system must not rely on a reference into its storage across a callback.
        for (int i = 0; i < 100; ++i) Tweens::DelayedCall(5.0f, [] {});  // grows the storage
    });
    Tween selfKill;
    // The lambda captures the handle by reference and reads it at the first step, after this
    // assignment. The loop is endless, so only the kill from its own callback can end it.
    selfKill = Tweens::DelayedCall(0.1f, [] {}).SetLoops(-1).OnStepComplete([&] { selfKill.Kill(); });
    Frames(2);
    EXPECT_FALSE(first.IsActive());
    EXPECT_TRUE(second.IsActive());
    EXPECT_FALSE(selfKill.IsActive());
    Frames(3);
    EXPECT_EQ(secondDone, 1);
    EXPECT_EQ(node->LocalPosition(), Vec3(0, 0, 0));
}

TEST_F(TweenFixture, ATweenStartedInACallbackAdvancesFromTheNextFrameWhateverItsSlot) {
    Tweens::DelayedCall(0.05f, [] {});  // ends in the first frame, leaving a free slot below the next
    Tween spawned;
    Tweens::DelayedCall(0.15f, [&] { spawned = Tweens::LocalMove(*node, {1, 0, 0}, 1.0f).SetEase(Ease::Linear); });
    // The first call ends in frame one at 0.1 s, the second in frame two at 0.2 s, where it starts
    // the move. Whether the move takes the freed slot or a new one, it must still be at 0 after
    // that frame and at 0.1 after the next.
    Frames(2);
    EXPECT_TRUE(spawned.IsActive());
    EXPECT_EQ(node->LocalPosition().x, 0.0f);
    Frames(1);
    EXPECT_NEAR(node->LocalPosition().x, 0.1f, 1e-4f);
}

TEST_F(TweenFixture, CurveEasingFollowsTheCurve) {
    // A curve that goes to the end value in the first half and stays there.
    AnimationCurve curve({Keyframe(0, 0, 0, 2), Keyframe(0.5f, 1, 2, 0), Keyframe(1, 1)});
    // The curve already reaches 1 at half time, so x is 4 after 0.5 s, where linear easing would
    // give 2.
    Tweens::LocalMove(*node, {4, 0, 0}, 1.0f).SetEase(curve);
    Frames(5);
    EXPECT_NEAR(node->LocalPosition().x, 4.0f, 1e-4f);
}

TEST_F(TweenFixture, ASequencePlaysItsEntriesInTurnAndKillingItKillsThem) {
    std::vector<std::string> calls;
    // `Append` places an entry after what is there, and `Join` starts one together with the entry
    // appended last. So the move runs from 0 to 0.5, "middle" fires at 0.5, the scale runs from
    // 0.5 to 1.0, and "joined" fires at 0.5 + 0.2 = 0.7, which does not lengthen the whole.
    Sequence seq = Tweens::Sequence()
                       .Append(Tweens::LocalMove(*node, {1, 0, 0}, 0.5f).SetEase(Ease::Linear))
                       .AppendCallback([&] { calls.push_back("middle"); })
                       .Append(Tweens::Scale(*node, 3.0f, 0.5f).SetEase(Ease::Linear))
                       .Join(Tweens::DelayedCall(0.2f, [&] { calls.push_back("joined"); }));
    seq.AsTween().OnComplete([&] { calls.push_back("done"); });
    EXPECT_NEAR(seq.Duration(), 1.0f, 1e-6f);
    Frames(3);
    EXPECT_NEAR(node->LocalPosition().x, 0.6f, 1e-4f);
    EXPECT_EQ(node->LocalScale(), Vec3(1, 1, 1));  // waits its turn
    Frames(4);  // 0.7 s: the scale runs, started at 0.5
    // The scale is 0.2 s into its 0.5 s, which is 40 percent of the way from 1 to 3: 1 + 0.8 =
    // 1.8.
    EXPECT_NEAR(node->LocalScale().x, 1.8f, 1e-3f);
    EXPECT_EQ(calls, (std::vector<std::string>{"middle", "joined"}));
    Frames(4);
    EXPECT_EQ(calls.back(), "done");
    EXPECT_FALSE(seq.IsActive());

    SceneNode* other = SceneNode::Create("Other");
    Sequence killed = Tweens::Sequence()
                          .Append(Tweens::LocalMove(*other, {1, 0, 0}, 0.5f))
                          .Append(Tweens::LocalMove(*other, {2, 0, 0}, 0.5f))
                          .AppendCallback([&] { calls.push_back("never"); });
    // At 0.7 s the second move is under way. Killing the sequence must stop that entry too and
    // drop the callback still to come.
    Frames(7);
    killed.Kill();
    Frames(10);
    EXPECT_NE(calls.back(), "never");
    EXPECT_FALSE(Tweens::IsTweening(other));
    EXPECT_LT(other->LocalPosition().x, 2.0f);
}

TEST(Ease, EveryCurveStartsAtZeroAndEndsAtOneAndNamesRoundTrip) {
    // Walks the enum by number, so the eases must be numbered without gaps from 0, and only those
    // up to `Custom` are covered. `Custom` itself is evaluated here without a curve and must still
    // go from 0 to 1.
    for (int i = 0; i <= static_cast<int>(Ease::Custom); ++i) {
        auto e = static_cast<Ease>(i);
        EXPECT_NEAR(EvaluateEase(e, 0), 0.0f, 1e-5f) << EaseName(e);
        EXPECT_NEAR(EvaluateEase(e, 1), 1.0f, 1e-5f) << EaseName(e);
        Ease parsed = Ease::Linear;
        EXPECT_TRUE(TryParseEase(EaseName(e), parsed));
        EXPECT_EQ(parsed, e);
    }
    EXPECT_NEAR(EvaluateEase(Ease::InOutQuad, 0.5f), 0.5f, 1e-6f);
    EXPECT_NEAR(EvaluateEase(Ease::InQuad, 0.5f), 0.25f, 1e-6f);
    EXPECT_GT(EvaluateEase(Ease::OutBack, 0.8f), 1.0f);  // overshoots
    Ease untouched = Ease::Linear;
    EXPECT_FALSE(TryParseEase("Wobbly", untouched));
    EXPECT_EQ(untouched, Ease::Linear);
}

TEST_F(TweenFixture, RetargetRunsOnFromTheCurrentValueOverTheFullDurationUnderTheSameHandle) {
    int completed = 0;
    Tween t = Tweens::Move(*node, {10, 0, 0}, 1.0f).SetEase(Ease::Linear).OnComplete([&] { ++completed; });
    Frames(5);
    EXPECT_NEAR(node->Position().x, 5.0f, 1e-3f);
    // The move restarts from (5, 0, 0) with its whole second ahead, so z is 5 after five more
    // frames. Had it kept its old clock, it would already have ended at z = 10.
    ASSERT_TRUE(t.Retarget({5, 0, 10}));
    Frames(5);  // half of a fresh second, from (5, 0, 0)
    EXPECT_NEAR(node->Position().x, 5.0f, 1e-3f);
    EXPECT_NEAR(node->Position().z, 5.0f, 1e-3f);
    EXPECT_TRUE(t.IsActive());
    EXPECT_EQ(completed, 0);
    Frames(5);
    EXPECT_NEAR(node->Position().z, 10.0f, 1e-3f);
    EXPECT_EQ(completed, 1);  // its callbacks came along
    EXPECT_FALSE(t.IsActive());
    EXPECT_FALSE(t.Retarget({0, 0, 0}));  // an ended tween stays ended
    EXPECT_FALSE(Tweens::DelayedCall(1, [] {}).Retarget({1, 1, 1}));  // no vector to aim
}

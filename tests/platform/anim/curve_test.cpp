/*
 * Checks the values of curves and gradients at chosen times against results worked out by hand.
 * Both sort their keys by time and hold the end values outside them; in between, a curve follows
 * its tangents while a gradient blends evenly.
 */
#include <gtest/gtest.h>

#include <limits>

#include "platform/anim/AnimationCurve.h"
#include "platform/anim/Gradient.h"

using namespace platform;

TEST(AnimationCurve, PassesThroughItsKeysAndClampsOutsideThem) {
    // A Keyframe takes time, value, in-tangent and out-tangent. The keys are out of order on
    // purpose.
    AnimationCurve curve({Keyframe(1, 5, 0, 3), Keyframe(0, 2, 0, -1), Keyframe(3, -1, 2, 0)});
    struct Case { float time, value; };
    for (Case c : {Case{-10, 2}, Case{0, 2}, Case{1, 5}, Case{3, -1}, Case{99, -1}})
        EXPECT_NEAR(curve.Evaluate(c.time), c.value, 1e-5f) << "at " << c.time;
    EXPECT_EQ(curve.Keys().front().time, 0.0f);  // sorted
    // A curve without keys gives 0; one with a single key gives that key's value at any time.
    EXPECT_EQ(AnimationCurve().Evaluate(1), 0.0f);
    EXPECT_EQ(AnimationCurve({Keyframe(2, 7)}).Evaluate(-1), 7.0f);
}

TEST(AnimationCurve, BetweenKeysFollowsTheHermiteSplineOfTheTangents) {
    // Flat tangents: the smoothstep shape. Halfway is the mean, a quarter in is 5/32 of the rise.
    AnimationCurve flat = AnimationCurve::EaseInOut(0, 0, 2, 4);
    EXPECT_NEAR(flat.Evaluate(1), 2.0f, 1e-5f);
    // Time 0.5 of 2 is t = 0.25, and 3t² - 2t³ = 5/32, so the value is 0.625.
    EXPECT_NEAR(flat.Evaluate(0.5f), 4 * 5.0f / 32.0f, 1e-5f);
    // Matching slopes make a straight line.
    AnimationCurve line = AnimationCurve::Linear(0, 1, 4, 9);
    // The slope is (9 - 1) / 4 = 2, so time 1 gives 1 + 2 = 3.
    EXPECT_NEAR(line.Evaluate(1), 3.0f, 1e-5f);
    EXPECT_NEAR(line.Evaluate(3.5f), 8.0f, 1e-5f);
    // A steep out-tangent overshoots the right key's value before arriving.
    AnimationCurve steep({Keyframe(0, 0, 0, 4), Keyframe(1, 1, 0, 0)});
    // At 0.6 the spline gives 0.648 from the right key's value plus 0.384 from the tangent, about
    // 1.03.
    EXPECT_GT(steep.Evaluate(0.6f), 1.0f);
    EXPECT_NEAR(AnimationCurve::Constant(0, 1, 3).Evaluate(0.3f), 3.0f, 1e-6f);
}

TEST(AnimationCurve, AnInfiniteTangentMakesAStep) {
    constexpr float inf = std::numeric_limits<float>::infinity();
    // Infinity cannot go through the spline formula. The left value holds until the right key's
    // time is reached exactly.
    AnimationCurve step({Keyframe(0, 1, 0, inf), Keyframe(1, 2, inf, 0)});
    EXPECT_EQ(step.Evaluate(0.99f), 1.0f);
    EXPECT_EQ(step.Evaluate(1.0f), 2.0f);
}

TEST(AnimationCurve, AddKeyKeepsOrderAndReplacesAKeyAtTheSameTime) {
    AnimationCurve curve;
    // AddKey returns the key's index after sorting. Time 0 goes in front of time 2, so the second
    // key for time 2 replaces the one now at index 1.
    EXPECT_EQ(curve.AddKey(2, 1), 0);
    EXPECT_EQ(curve.AddKey(0, 1), 0);
    EXPECT_EQ(curve.AddKey(2, 5), 1);
    ASSERT_EQ(curve.Length(), 2);
    EXPECT_EQ(curve.Evaluate(3), 5.0f);
}

TEST(Gradient, BlendsBetweenKeysAndHoldsTheEnds) {
    Gradient g({{1, Color(0, 0, 1)}, {0, Color(1, 0, 0)}});
    EXPECT_EQ(g.Evaluate(-1), Color(1, 0, 0));
    // A quarter of the way from red to blue: 0.75 of the one and 0.25 of the other.
    EXPECT_EQ(g.Evaluate(0.25f), Color(0.75f, 0, 0.25f));
    EXPECT_EQ(g.Evaluate(2), Color(0, 0, 1));
}

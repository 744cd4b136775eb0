// Dynamic obstacles: loop shapes, start from placement, the kinds and their warnings.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <stdexcept>
#include <vector>

#include "gameplay/obstacles/DynamicObstacle.h"
#include "gameplay/obstacles/ObstacleMultiplySpeed.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneNode.h"
#include "platform/physics/Rigidbody.h"

namespace {

using gameplay::DynamicObstacle;
using platform::SceneNode;
using platform::Vec3;

constexpr float kStep = 0.02f;  // one physics step per frame

// Each test calls Make first, which fills node, rb and obstacle. These are plain pointers that
// stay null until then, and a second Make overwrites them without destroying the earlier node.
class Obstacle : public ::testing::Test {
protected:
    // An obstacle placed at `at`, its settings filled while its node is inactive.
    DynamicObstacle* Make(Vec3 at, std::unique_ptr<gameplay::DynamicMovingType> kind, float speed = 1) {
        node = SceneNode::Create("Obstacle");
        node->SetPosition(at);
        // The node is inactive while the body, speed and kind are filled in, so activation at the
        // end of Make finds a complete obstacle. Start-from-placement is left at its default here,
        // and tests that don't want it switch it off before the first step.
        node->SetActive(false);
        rb = node->AddComponent<platform::Rigidbody>();
        rb->SetIsKinematic(true);
        obstacle = node->AddComponent<DynamicObstacle>();
        obstacle->Handler = rb;
        obstacle->_speed = speed;
        obstacle->SetMovingType(std::move(kind));
        node->SetActive(true);
        return obstacle;
    }
    // Both ends are offsets from the placed position: min belongs to value 0 and max to value 1.
    // An obstacle placed at x = 10 with -2 and 2 therefore runs from 8 to 12.
    static std::unique_ptr<gameplay::Moving> Slide(Vec3 min, Vec3 max) {
        auto m = std::make_unique<gameplay::Moving>();
        m->_min = min;
        m->_max = max;
        return m;
    }
    // Declared before the engine, so it is constructed first and destroyed last and spans the
    // engine's whole life.
    platform::LogCapture log;
    platform::Engine engine;
    SceneNode* node = nullptr;
    platform::Rigidbody* rb = nullptr;
    DynamicObstacle* obstacle = nullptr;
};

TEST_F(Obstacle, PingPongAndRepeatWavesFollowTheTimeBeforeItAdvances) {
    Make({}, Slide({0, 0, 0}, {1, 0, 0}), 0.5f);
    obstacle->SetStartMoveFromThisPosition(false);
    engine.StepFrames(101, kStep);  // the 101st step sets the value of time 100 × 0.01 = 1
    EXPECT_NEAR(obstacle->Value(), 1, 1e-4f);
    engine.StepFrames(100, kStep);
    EXPECT_NEAR(obstacle->Value(), 0, 1e-4f);  // 4 s: back at 0
    // Changing the loop shape does not restart the time. After 201 steps the next one uses 2.01,
    // so 50 more end on 2.5, whose fraction 0.5 is the expected value.
    obstacle->SetAutoLoopType(DynamicObstacle::AutoModeLoopType::Repeat);
    engine.StepFrames(50, kStep);  // time 2.5: the saw is half way
    EXPECT_NEAR(obstacle->Value(), 0.5f, 1e-3f);
}

TEST_F(Obstacle, StartingFromThePlacementBeginsAtItsValueWithoutAJump) {
    Make({10, 0, 0}, Slide({-2, 0, 0}, {2, 0, 0}));
    engine.Step(kStep);
    // Offset 0 lies half way between -2 and 2, so the placement corresponds to value 0.5 and the
    // first step leaves x at 10.
    EXPECT_NEAR(obstacle->Value(), 0.5f, 1e-5f);
    EXPECT_NEAR(node->Position().x, 10, 1e-4f);
    // The starting bounds lie outside the travelled range on the wrong sides, so the first sample
    // replaces both.
    float lo = 100, hi = -100;
    for (int i = 0; i < 200; ++i) {
        engine.Step(kStep);
        lo = std::min(lo, node->Position().x);
        hi = std::max(hi, node->Position().x);
    }
    // 200 steps cover 4 units of time, two full ping-pong periods, so both ends are visited. A
    // step moves 4 × 0.02 = 0.08, so the nearest sample is at most 0.04 from an end, inside the
    // tolerance.
    EXPECT_NEAR(lo, 8, 0.05f);
    EXPECT_NEAR(hi, 12, 0.05f);
}

TEST_F(Obstacle, NotStartingFromThePlacementJumpsToTheValueZeroEnd) {
    Make({10, 0, 0}, Slide({-2, 0, 0}, {2, 0, 0}));
    obstacle->SetStartMoveFromThisPosition(false);
    engine.Step(kStep);
    // The first step uses time 0, hence value 0 and x = 10 - 2 = 8.
    EXPECT_NEAR(node->Position().x, 8, 1e-4f);
}

TEST_F(Obstacle, AnEmptyRangeLeavesTheBodyInPlace) {
    // Both ends are the same non-zero offset. The body must stay at x = 3 and not shift to 4, so
    // the offset is not applied when the range has no length.
    Make({3, 1, 2}, Slide({1, 0, 0}, {1, 0, 0}));
    obstacle->SetStartMoveFromThisPosition(false);
    engine.StepFrames(30, kStep);
    EXPECT_EQ(node->Position(), Vec3(3, 1, 2));
}

TEST_F(Obstacle, AValueAboveOneIsClampedAndMovesToTheValueOneEnd) {
    Make({0, 0, 0}, Slide({0, 0, 0}, {0, 0, 4}));
    // With automatic movement off, the step below does not replace the value set by hand.
    obstacle->_autoMove = false;
    obstacle->SetStartMoveFromThisPosition(false);
    obstacle->SetValue(0.5f);  // initialises
    obstacle->SetValue(1.7f);
    EXPECT_FLOAT_EQ(obstacle->Value(), 1);
    engine.Step(kStep);
    EXPECT_NEAR(node->Position().z, 4, 1e-4f);
}

TEST_F(Obstacle, RotatingRepeatTurnsOnceAboutTheVerticalPerTimeUnitAndWarnsOfNoInverse) {
    auto spin = std::make_unique<gameplay::Rotating>();
    spin->_axis = {0, 1, 0};
    Make({}, std::move(spin));
    obstacle->SetAutoLoopType(DynamicObstacle::AutoModeLoopType::Repeat);
    // The first step sets the value of time 0, so 13 steps are needed to reach 12 × 0.02 = 0.24,
    // which is 0.24 × 360 = 86.4 degrees.
    engine.StepFrames(13, kStep);  // value at time 0.24
    EXPECT_TRUE(log.Contains(platform::LogLevel::Warning, DynamicObstacle::kNoInverseValueWarning));
    EXPECT_NEAR(Vec3::Angle(node->Forward(), {1, 0, 0}), 3.6f, 0.2f);  // 86.4 of 90 degrees
    engine.StepFrames(50, kStep);  // a full turn later: the same facing
    EXPECT_NEAR(Vec3::Angle(node->Forward(), {1, 0, 0}), 3.6f, 0.2f);
}

// A quarter turn per unit of value, from a placed facing of 30 degrees: ping-pong turns out and
// back, reversing at both ends; repeat wraps from the value-one end back to the placed facing.
TEST_F(Obstacle, PingPongTurningReversesAtBothEndsAndRepeatWrapsFromThePlacedFacing) {
    using Loop = DynamicObstacle::AutoModeLoopType;
    struct Case { Loop loop; std::vector<float> values; };
    // The times avoid whole numbers, where the repeat wave jumps from 1 to 0 and rounding could
    // pick either side. Each entry pairs by index with a case's values: at 1.1 ping-pong gives 0.9
    // and repeat 0.1.
    const std::vector<float> times = {0.5f, 0.9f, 1.1f, 1.5f, 1.9f, 2.1f};
    const std::vector<Case> cases = {{Loop::PingPong, {0.5f, 0.9f, 0.9f, 0.5f, 0.1f, 0.1f}},
                                     {Loop::Repeat, {0.5f, 0.9f, 0.1f, 0.5f, 0.9f, 0.1f}}};
    // Measures the angle from +z towards +x in degrees. The expected angles run from 39 to 111,
    // well away from the jump at 180.
    auto yaw = [](Vec3 forward) { return std::atan2(forward.x, forward.z) * 180 / 3.14159265f; };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.loop == Loop::PingPong ? "ping-pong" : "repeat");
        auto spin = std::make_unique<gameplay::Rotating>();
        spin->_axis = {0, 0.25f, 0};
        Make({}, std::move(spin));
        // Set after Make but before the first step, because the expected angles are counted from
        // this facing.
        node->SetRotation(platform::Quat::Euler(0, 30, 0));
        obstacle->SetAutoLoopType(c.loop);
        // Each case has a new obstacle whose time begins at 0, so the step count starts again too.
        int stepped = 0;
        for (size_t i = 0; i < times.size(); ++i) {
            // Each step sets the value of the time before it advances (by 0.02 at speed 1).
            const int steps = static_cast<int>(std::lround(times[i] / kStep)) + 1;
            // The step totals are absolute, so only the difference is run: time 0.5 needs 26 steps
            // in all and 0.9 needs 46, which makes 20 more.
            engine.StepFrames(steps - stepped, kStep);
            stepped = steps;
            // An axis of 0.25 is a quarter turn, 90 degrees per unit of value, so value 0.9 is
            // expected at 30 + 81 = 111 degrees.
            EXPECT_NEAR(yaw(node->Forward()), 30 + 90 * c.values[i], 0.3f) << "time " << times[i];
        }
    }
}

TEST_F(Obstacle, ASimulatedBodyIsMadeKinematicWithAWarningAndNoKindThrows) {
    Make({}, Slide({0, 0, 0}, {1, 0, 0}));
    // Undoes what Make set, before the first SetValue initialises the obstacle and checks the
    // body.
    rb->SetIsKinematic(false);
    obstacle->SetStartMoveFromThisPosition(false);
    obstacle->SetValue(0.2f);
    EXPECT_TRUE(log.Contains(platform::LogLevel::Warning, DynamicObstacle::kPhysicsForbiddenWarning));
    EXPECT_TRUE(rb->IsKinematic());
    obstacle->SetMovingType(nullptr);
    // A hand-written try block lets the message be compared as well as the type. FAIL returns from
    // the test and does not throw, so the handler cannot catch it.
    try {
        obstacle->SetValue(0.9f);
        FAIL() << "no exception";
    } catch (const std::logic_error& e) {
        // The message says that the movement type is not set. It is matched as literal text here
        // and in the log check below, so a change of wording must be made in these places too.
        EXPECT_STREQ(e.what(), "тип передвижения не задан");
    }
    // The refused 0.9 is not stored; the value from the last successful call remains.
    EXPECT_FLOAT_EQ(obstacle->Value(), 0.2f);
    engine.Step(kStep);  // the physics step logs and skips
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "тип передвижения не задан"));
}

TEST_F(Obstacle, ASpeedCurveScalesTheSpeedAndDisablingRestoresIt) {
    Make({}, Slide({0, 0, 0}, {1, 0, 0}), 2);
    auto* multiply = node->AddComponent<gameplay::ObstacleMultiplySpeed>();
    // The curve rises from 1 at 0 s to 3 at 1 s, so at 0.5 s it gives 2 and the base speed 2
    // becomes 4.
    multiply->_speedMultiply = platform::AnimationCurve::Linear(0, 1, 1, 3);
    engine.StepFrames(26, kStep);  // the last step reads the curve at 0.5 s
    EXPECT_NEAR(obstacle->Speed(), 4, 0.01f);
    multiply->SetEnabled(false);
    EXPECT_FLOAT_EQ(obstacle->Speed(), 2);
}

TEST_F(Obstacle, ASpeedCurveDisabledBeforeItsFirstStartLeavesTheSpeedAlone) {
    Make({}, Slide({0, 0, 0}, {1, 0, 0}), 2);
    auto* multiply = node->AddComponent<gameplay::ObstacleMultiplySpeed>();
    // No step has run yet, so the multiplier has scaled nothing, and disabling it must not write a
    // different speed back.
    multiply->SetEnabled(false);
    EXPECT_FLOAT_EQ(obstacle->Speed(), 2);
}

}  // namespace

// The per-axis path walkers, the trajectory chaser, the direction mover, the physics switch and
// the Bezier helpers.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "gameplay/movers/ArcShuttle.h"
#include "gameplay/movers/BezierUtils.h"
#include "gameplay/movers/MoveByPath.h"
#include "gameplay/movers/MoveByPositionsPath.h"
#include "gameplay/movers/MoveInDirection.h"
#include "gameplay/movers/MoveToTransform.h"
#include "gameplay/movers/MovementTypes.h"
#include "gameplay/movers/PhysicsSwitcher.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneNode.h"
#include "platform/physics/ColliderShapes.h"
#include "platform/physics/Layers.h"
#include "platform/physics/Rigidbody.h"
#include "platform/tween/Tweens.h"

namespace {

using namespace gameplay;
using platform::SceneNode;
using platform::Vec3;

// Drives the movement components through fixed frames and checks where their nodes end up, how
// often their callbacks run and what they log when something is missing. Path walkers step from
// waypoint to waypoint, MoveToTransform follows a curve to a target that may move, and ArcShuttle
// uses that mover to throw a ball to a catcher and back. MoveInDirection and PhysicsSwitcher act
// on a rigid body instead. Most timing checks turn a distance and a speed into a number of kDt
// steps, so changing either means working out the frame counts again.
constexpr float kDt = 0.02f;

// A walker at the origin and a path of three children at z = 0, 2 and 4. The walker thus begins on
// waypoint 0, which decides the index that the first StartMove picks.
class PathWalker : public ::testing::Test {
protected:
    void SetUp() override {
        node = SceneNode::Create("Walker");
        path = SceneNode::Create("Path");
        for (int i = 0; i < 3; ++i) SceneNode::Create("P" + std::to_string(i), path)->SetPosition({0, 0, 2.0f * static_cast<float>(i)});
        walker = node->AddComponent<MoveByPath>();
        walker->movePathTrans = path;
    }
    // Declared before the engine, so it is constructed first and destroyed last and covers the
    // engine's whole life.
    platform::LogCapture log;
    platform::Engine engine;
    SceneNode* node = nullptr;
    SceneNode* path = nullptr;
    MoveByPath* walker = nullptr;
};

TEST_F(PathWalker, ANewWalkerHasItsDefaults) {
    MoveByPath fresh;
    EXPECT_FLOAT_EQ(fresh.moveSpeed, 3);
    EXPECT_TRUE(fresh.isMoveX);
    EXPECT_FALSE(fresh.isMoveY);
    EXPECT_TRUE(fresh.isMoveZ);
    EXPECT_FLOAT_EQ(fresh.collideDistance, 0.5f);
    EXPECT_FLOAT_EQ(fresh.bufferZone, 0.2f);
    EXPECT_TRUE(fresh.isMoveLooped);
    EXPECT_TRUE(fresh.isRotateToTarget);
    MoveByPositionsPath positions;
    EXPECT_FLOAT_EQ(positions.bufferZone, 0.1f);
    EXPECT_FLOAT_EQ(positions.checkIsOnGroundTime, 0.2f);
}

TEST_F(PathWalker, ALoopedWalkHeadsForChildOneThenTwoAndHoldsThereForGood) {
    int completed = 0;
    walker->StartMove([&] { ++completed; }, true);
    EXPECT_EQ(walker->GetCurrentMoveIndex(), 1);  // it stands at waypoint 0
    // 300 frames are 6 s, enough for 18 units at the default speed of 3, while the path is only 4
    // long. A walk that wrapped round to the first child would have had time to show it.
    engine.StepFrames(300, kDt);
    EXPECT_EQ(walker->GetCurrentMoveIndex(), 2);
    EXPECT_TRUE(walker->GetIsMoving());
    EXPECT_EQ(completed, 0);
    EXPECT_FALSE(walker->GetIsFinishAtLeastOnce());
    EXPECT_NEAR(node->Position().z, 4, 0.25f);
}

// The walk needs well under 2 s and the test runs for 6, so a callback that fired again after the
// end would be counted.
TEST_F(PathWalker, ANonLoopedWalkCompletesOnceAtTheLastChild) {
    int completed = 0;
    walker->StartMove([&] { ++completed; }, false);
    engine.StepFrames(300, kDt);
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(walker->GetIsFinishAtLeastOnce());
    EXPECT_FALSE(walker->GetIsMoving());
    EXPECT_EQ(walker->GetLastTransform(), path->GetChild(2));
    EXPECT_EQ(walker->GetFirstTransform(), path->GetChild(0));
}

TEST_F(PathWalker, DiagonalTravelMovesBothAxesAtFullSpeedAndArrivesWithinTheCollideDistance) {
    SceneNode* diagonal = SceneNode::Create("Diagonal");
    SceneNode::Create("Start", diagonal);
    SceneNode::Create("Goal", diagonal)->SetPosition({1, 0, 1});
    walker->SetMovePathTransform(diagonal);
    // Setting a new path puts the index back to 0; StartMove then moves on to the goal because the
    // walker already stands at the start.
    EXPECT_EQ(walker->GetCurrentMoveIndex(), 0);
    walker->StartMove({}, false);
    engine.Step(kDt);
    // Each axis moves by 3 * 0.02 = 0.06 on its own, so the speed along the diagonal is 3 *
    // sqrt(2), about 4.24.
    EXPECT_NEAR(node->Position().x, 0.06f, 1e-4f);
    EXPECT_NEAR(node->Position().z, 0.06f, 1e-4f);
    // The count starts at 1 for the step already taken. After 10 steps the distance left is 0.4 *
    // sqrt(2) = 0.57, after 11 it is 0.34 * sqrt(2) = 0.48, the first value under the collide
    // distance of 0.5.
    int frames = 1;
    while (walker->GetIsMoving() && frames < 100) {
        engine.Step(kDt);
        ++frames;
    }
    // (1 − 3t)·√2 < 0.5 first at t ≈ 0.22 s.
    EXPECT_NEAR(frames * kDt, 0.22f, 0.021f);
}

TEST_F(PathWalker, ALockedAxisStillCountsInTheArrivalDistance) {
    // The walker cannot rise, so the distance to this waypoint stays at 3 or more and never falls
    // below the collide distance of 0.5. It waits below the waypoint without moving on.
    path->GetChild(1)->SetPosition({0, 3, 2});  // above the walker's height on the locked y axis
    walker->StartMove({}, false);
    engine.StepFrames(200, kDt);
    EXPECT_EQ(walker->GetCurrentMoveIndex(), 1);  // never reached
    EXPECT_FLOAT_EQ(node->Position().y, 0);
    EXPECT_NEAR(node->Position().z, 2, 0.21f);
}

TEST_F(PathWalker, ARestartAfterStopSkipsTheCurrentWaypoint) {
    walker->StartMove({}, true);
    walker->StopMove();
    // Every start takes the next index: the first goes from 0 to 1 and this one from 1 to 2,
    // although no frame has run and the walker has not left the origin.
    walker->StartMove({}, true);
    EXPECT_EQ(walker->GetCurrentMoveIndex(), 2);
}

TEST(PositionsWalker, AnEmptyPathIsRefusedAndAMissingPathStopsTheWalk) {
    platform::LogCapture log;
    platform::Engine engine;
    SceneNode* node = SceneNode::Create("Walker");
    auto* walker = node->AddComponent<MoveByPositionsPath>();
    // An empty list is turned down with a warning, so the walker still has no path when StartMove
    // is called.
    walker->SetMovePath({});
    EXPECT_TRUE(log.Contains(platform::LogLevel::Warning, "No path found!"));
    walker->StartMove({}, false);
    EXPECT_TRUE(log.Contains("MovePath = null"));
    engine.Step(kDt);
    EXPECT_FALSE(walker->GetIsMoving());
    // Without a path the getters return the zero vector instead of failing, so the result alone
    // does not tell a missing path from a waypoint at the origin.
    EXPECT_EQ(walker->GetTargetPosition(), Vec3::Zero());
    EXPECT_EQ(walker->GetLastPosition(), Vec3::Zero());

    // The failed start must leave nothing behind: the same walker accepts a path afterwards and
    // completes it once.
    walker->SetMovePath({{0, 0, 0}, {0, 0, 3}});
    int completed = 0;
    walker->StartMove([&] { ++completed; }, false);
    engine.StepFrames(100, kDt);
    EXPECT_EQ(completed, 1);
    EXPECT_NEAR(node->Position().z, 3, 0.5f);
    EXPECT_EQ(walker->GetTargetPosition(), Vec3(0, 0, 3));
}

TEST(PositionsWalker, TheGroundProbeSeesTheFloorLayerOnly) {
    platform::Engine engine;
    SceneNode* floor = SceneNode::Create("Floor");
    floor->AddComponent<platform::BoxCollider>()->SetSize({10, 1, 10});
    floor->SetPosition({0, -1, 0});
    SceneNode* node = SceneNode::Create("Walker");
    auto* walker = node->AddComponent<MoveByPositionsPath>();
    // The probe starts from the walker's own node at y = 0. The floor is 1 thick and centred at
    // -1, so its top lies 0.5 below, within reach.
    walker->checkGroundPosTrans = node;
    // 15 frames are 0.3 s, longer than the default check interval of 0.2 s, so each stretch holds
    // at least one new probe. A reading taken sooner could still be the old one.
    engine.StepFrames(15, kDt);
    EXPECT_FALSE(walker->GetIsOnGround());  // default layer
    floor->SetLayer(platform::Layers::kFloor);
    engine.StepFrames(15, kDt);
    EXPECT_TRUE(walker->GetIsOnGround());
    node->SetPosition({0, 5, 0});  // beyond the 1.5 probe
    engine.StepFrames(15, kDt);
    EXPECT_FALSE(walker->GetIsOnGround());
}

TEST(Trajectory, AParabolaPeaksItsArcHeightTimesTheDistanceAtHalfTimeAndArrivesOnTime) {
    platform::Engine engine;
    SceneNode* node = SceneNode::Create("Flyer");
    auto* mover = node->AddComponent<MoveToTransform>();
    mover->_movementType = std::make_unique<ParabolaMovement>();
    SceneNode* target = SceneNode::Create("Target");
    target->SetPosition({4, 0, 0});
    int arrived = 0;
    mover->StartMoveToTransform(target, 2, [&] { ++arrived; });  // 4 units at 2 per second: 2 s
    float peak = 0;
    int frames = 0;
    while (!mover->IsFinished() && frames < 500) {
        engine.Step(kDt);
        ++frames;
        // Frame 50 is 1 s, half of the flight, where the parabola has covered half of the 4 units.
        if (frames == 50) {
            EXPECT_NEAR(node->Position().x, 2, 1e-3f);
        }
        peak = std::max(peak, node->Position().y);
    }
    // The arc height is a factor on the distance and not a height in units: a peak of 4 over 4
    // units means a default factor of 1.
    EXPECT_NEAR(peak, 4, 1e-3f);
    // Arrival within 0.2 of the target comes a frame or two before the end of the arc.
    EXPECT_NEAR(frames * kDt, 2, 0.05f);
    EXPECT_EQ(arrived, 1);
    // More frames after the arrival would show a callback that runs again while the mover is idle.
    engine.StepFrames(10, kDt);
    EXPECT_EQ(arrived, 1);
}

TEST(Trajectory, ABezierArcEndsOnAMovingTarget) {
    platform::Engine engine;
    SceneNode* node = SceneNode::Create("Flyer");
    auto* mover = node->AddComponent<MoveToTransform>();
    auto bezier = std::make_unique<QuadraticBezierMovement>();
    bezier->_bending = {0, 3, 0};
    mover->_movementType = std::move(bezier);
    SceneNode* target = SceneNode::Create("Target");
    target->SetPosition({0, 0, 5});
    mover->StartMoveToTransform(target, 5, {});
    for (int i = 0; i < 100 && !mover->IsFinished(); ++i) {
        // The target moves before each step by 0.02, or 1 unit per second. The flight of 5 units
        // at speed 5 takes about 1 s, so the target is then about 1 unit from where it started,
        // far outside the tolerance of 0.2. Aiming at the old spot would fail.
        target->SetPosition({0.02f * static_cast<float>(i), 0, 5});
        engine.Step(kDt);
    }
    EXPECT_TRUE(mover->IsFinished());
    EXPECT_LE(Vec3::Distance(node->Position(), target->Position()), 0.2f);
}

TEST(Trajectory, AMoveToAPointWithoutATrajectoryIsLoggedAndIdle) {
    platform::LogCapture log;
    platform::Engine engine;
    SceneNode* node = SceneNode::Create("Flyer");
    auto* mover = node->AddComponent<MoveToTransform>();
    mover->StartMoveToPoint({3, 0, 0}, 1, {});
    EXPECT_TRUE(log.Contains(platform::LogLevel::Warning, "_movementType missed!"));
    engine.StepFrames(10, kDt);
    // IsFinished is true for a mover that never set off, so on its own it does not prove an
    // arrival.
    EXPECT_TRUE(mover->IsFinished());
    EXPECT_EQ(node->Position(), Vec3::Zero());
}

// A ball thrown on a parabola to a walking catcher: it lands on the catcher at the arc's end time,
// rides along while held, flies back to where it was placed, rests, and is thrown again.
TEST(ArcShuttle, ThrowsToAMovingCatcherRidesAlongFliesHomeAndThrowsAgain) {
    platform::Engine engine;
    SceneNode* ball = SceneNode::Create("Ball");
    ball->SetPosition({0, 1, 0});
    // The ball stays inactive until the mover, the curve and the catcher are set, so the shuttle
    // starts with a complete setup.
    ball->SetActive(false);
    auto* mover = ball->AddComponent<MoveToTransform>();
    auto arc = std::make_unique<ParabolaMovement>();
    arc->_arcHeight = 0.5f;
    mover->_movementType = std::move(arc);
    auto* shuttle = ball->AddComponent<ArcShuttle>();
    SceneNode* catcher = SceneNode::Create("Hands");
    catcher->SetPosition({6, 1, 0});
    shuttle->_catcher = catcher;
    shuttle->_speed = 3;  // 6 units: 2 s in the air
    shuttle->_holdTime = 1;
    shuttle->_startDelay = 0.5f;
    ball->SetActive(true);

    // 20 frames are 0.4 s, still inside the start delay of 0.5 s.
    engine.StepFrames(20, kDt);
    EXPECT_EQ(shuttle->CurrentPhase(), ArcShuttle::Phase::Resting);
    EXPECT_EQ(ball->Position(), (Vec3{0, 1, 0})) << "still before the start delay";
    // The wait for the throw is kept out of flightFrames, so the count below measures the flight
    // alone. The limit of 100 frames stops a shuttle that never throws from hanging the test.
    for (int i = 0; i < 100 && shuttle->CurrentPhase() == ArcShuttle::Phase::Resting; ++i) engine.Step(kDt);
    float peak = 0;
    int flightFrames = 0;
    while (shuttle->Catches() == 0 && flightFrames < 500) {
        engine.Step(kDt);
        ++flightFrames;
        peak = std::max(peak, ball->Position().y);
    }
    EXPECT_EQ(shuttle->CurrentPhase(), ArcShuttle::Phase::Caught);
    EXPECT_NEAR(flightFrames * kDt, 2.0f, 0.05f);
    EXPECT_NEAR(peak, 1 + 0.5f * 6, 0.02f) << "half the distance high, half way";
    // The mover arrives within 0.2 of its target, so the ball may rest slightly beside the hands.
    // That difference is kept as the offset that must stay the same while the ball is held.
    const Vec3 held = ball->Position() - catcher->Position();
    EXPECT_LE(held.Magnitude(), 0.2f);

    catcher->SetPosition(catcher->Position() + Vec3{0, 0, 1});  // the catcher walks on
    engine.StepFrames(10, kDt);
    EXPECT_LE(Vec3::Distance(ball->Position() - catcher->Position(), held), 1e-4f) << "held in the hands";
    // With the 10 frames above this makes 55, or 1.1 s, just past the hold time of 1 s.
    engine.StepFrames(45, kDt);  // past the hold: on the way back
    EXPECT_EQ(shuttle->CurrentPhase(), ArcShuttle::Phase::Returning);
    // The catcher now stands at (6, 1, 1), about 6.08 units from home. At speed 3 the way back
    // takes about 2.03 s, or 101 frames, a few of which have already passed.
    engine.StepFrames(110, kDt);
    EXPECT_EQ(shuttle->CurrentPhase(), ArcShuttle::Phase::Resting);
    EXPECT_LE(Vec3::Distance(ball->Position(), {0, 1, 0}), 0.2f) << "home again";
    engine.StepFrames(175, kDt);  // rest 1 s, then about 2 s to the catcher again
    EXPECT_EQ(shuttle->Catches(), 2);
}

TEST(ArcShuttle, WithoutACatcherOrATrajectoryItSaysSoAndStaysPut) {
    platform::LogCapture log;
    platform::Engine engine;
    // Two incomplete setups run side by side: Lone can fly but has nobody to throw to, and Bare
    // has a catcher but no mover. Each must give its own warning, and neither may move.
    SceneNode* lone = SceneNode::Create("Lone");
    lone->AddComponent<MoveToTransform>()->_movementType = std::make_unique<ParabolaMovement>();
    lone->AddComponent<ArcShuttle>();
    SceneNode* bare = SceneNode::Create("Bare");
    bare->AddComponent<ArcShuttle>()->_catcher = SceneNode::Create("Hands");
    engine.StepFrames(60, kDt);
    EXPECT_TRUE(log.Contains(platform::LogLevel::Warning, "ArcShuttle: no catcher to throw to"));
    EXPECT_TRUE(log.Contains(platform::LogLevel::Warning, "ArcShuttle: no MoveToTransform on its node"));
    EXPECT_EQ(lone->Position(), Vec3::Zero());
    EXPECT_EQ(bare->Position(), Vec3::Zero());
}

TEST(ArcShuttle, ACatcherDestroyedInMidFlightSendsTheBallHome) {
    platform::Engine engine;
    SceneNode* ball = SceneNode::Create("Ball");
    ball->SetActive(false);
    ball->AddComponent<MoveToTransform>()->_movementType = std::make_unique<QuadraticBezierMovement>();
    auto* shuttle = ball->AddComponent<ArcShuttle>();
    SceneNode* catcher = SceneNode::Create("Hands");
    catcher->SetPosition({0, 0, 8});
    shuttle->_catcher = catcher;
    ball->SetActive(true);
    engine.StepFrames(30, kDt);
    // Stops the test early if the ball is not in the air, since destroying the catcher would then
    // test something else.
    ASSERT_EQ(shuttle->CurrentPhase(), ArcShuttle::Phase::ToCatcher);
    catcher->Destroy();
    engine.StepFrames(200, kDt);
    EXPECT_EQ(shuttle->CurrentPhase(), ArcShuttle::Phase::Resting);
    // Home is the origin, where the ball stood when it was activated. The interrupted throw does
    // not count as a catch.
    EXPECT_LE(ball->Position().Magnitude(), 0.2f);
    EXPECT_EQ(shuttle->Catches(), 0);
}

TEST(ArcShuttle, RemovedInMidFlightItLeavesTheMoverToLandWithoutCallingBack) {
    platform::Engine engine;
    SceneNode* ball = SceneNode::Create("Ball");
    ball->SetActive(false);
    auto* mover = ball->AddComponent<MoveToTransform>();
    mover->_movementType = std::make_unique<ParabolaMovement>();
    auto* shuttle = ball->AddComponent<ArcShuttle>();
    shuttle->_catcher = SceneNode::Create("Hands");
    shuttle->_catcher->SetPosition({0, 0, 4});
    ball->SetActive(true);
    engine.StepFrames(10, kDt);
    ASSERT_FALSE(mover->IsFinished());
    // Only the shuttle is removed; the mover stays on the ball with the flight it was given. It
    // still has to land at the catcher, and its arrival must not reach the removed component.
    shuttle->Destroy();
    engine.StepFrames(100, kDt);
    EXPECT_TRUE(mover->IsFinished());
    EXPECT_LE(Vec3::Distance(ball->Position(), {0, 0, 4}), 0.2f);
}

TEST(Bezier, PointsClampTheirParameter) {
    struct Case { float t; float quadratic; float cubic; };
    // The control values are 0, 1, 4 for the quadratic curve and 0, 1, 4, 9 for the cubic. A
    // parameter of 2 is treated as 1 and gives the last value, and -1 is treated as 0 and gives
    // the first. At 0.5 the quadratic is 0.5 * 1 + 0.25 * 4 = 1.5 and the cubic 0.375 + 1.5 +
    // 1.125 = 3.
    const std::vector<Case> cases = {{2, 4, 9}, {-1, 0, 0}, {0.5f, 1.5f, 0.25f * 0 + 0.375f * 1 + 0.375f * 4 + 0.125f * 9}};
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(BezierUtils::GetPointQuadratic(c.t, 0, 1, 4), c.quadratic) << c.t;
        EXPECT_FLOAT_EQ(BezierUtils::GetPointCubic(c.t, 0, 1, 4, 9), c.cubic) << c.t;
    }
}

TEST(DirectionMover, KeepsTheFirstDirectionAndLeavesTheVelocityWhenStopped) {
    platform::Engine engine;
    SceneNode* node = SceneNode::Create("Ball");
    auto* rb = node->AddComponent<platform::Rigidbody>();
    rb->SetUseGravity(false);
    auto* mover = node->AddComponent<MoveInDirection>();
    mover->_rb = rb;
    SceneNode* visual = SceneNode::Create("Visual", node);
    mover->_visualHolderTrans = visual;
    mover->_rotateInDirection = true;
    mover->StartDirectionMove({1, 0, 0});
    // A second start during a move is ignored, so a caller that wants a new direction has to stop
    // the mover first.
    mover->StartDirectionMove({0, 0, 1});
    EXPECT_EQ(mover->TargetMoveDirection(), Vec3(1, 0, 0));
    engine.Step(kDt);
    EXPECT_NEAR(rb->Velocity().x, 120 * kDt, 1e-4f);  // 2.4: the factor times the step
    EXPECT_NEAR(Vec3::Angle(visual->Forward(), {1, 0, 0}), 0, 0.1f);
    mover->StopMove();
    EXPECT_FALSE(mover->IsMoving());
    // Stopping ends the mover's control but does not brake the body. With gravity off nothing else
    // changes the velocity, so it must still be 2.4 after another step.
    engine.Step(kDt);
    EXPECT_NEAR(rb->Velocity().x, 120 * kDt, 1e-3f);
}

// A crate with a body, a collider and a switcher on a node left inactive. Each test sets its flags
// first and then activates the node, because the switcher reads them when it wakes.
class Switcher : public ::testing::Test {
protected:
    void SetUp() override {
        node = SceneNode::Create("Crate");
        rb = node->AddComponent<platform::Rigidbody>();
        rb->SetUseGravity(false);
        box = node->AddComponent<platform::BoxCollider>();
        // Settings are in place when the component wakes: add it to an inactive node.
        node->SetActive(false);
        switcher = node->AddComponent<PhysicsSwitcher>();
        switcher->rb = rb;
        switcher->col = box;
    }
    platform::Engine engine;
    SceneNode* node = nullptr;
    platform::Rigidbody* rb = nullptr;
    platform::BoxCollider* box = nullptr;
    PhysicsSwitcher* switcher = nullptr;
};

TEST_F(Switcher, SwitchingOffZeroesTheVelocityAndOnKeepsWhatTheBodyHas) {
    switcher->isSolid = false;
    node->SetActive(true);
    EXPECT_TRUE(box->IsTrigger());
    EXPECT_FALSE(rb->IsKinematic());
    rb->SetVelocity({0, 0, 3});
    switcher->SetPhysicsEnabled(false);
    EXPECT_TRUE(rb->IsKinematic());
    // Switching on again brings back no remembered velocity: the body stays at rest until
    // something sets a new one.
    switcher->SetPhysicsEnabled(true);
    EXPECT_FALSE(rb->IsKinematic());
    EXPECT_EQ(rb->Velocity(), Vec3::Zero());  // the switch-off zeroed it
    rb->SetVelocity({0, 0, 3});
    // Changing solidity only flips the collider's trigger flag, so a moving body keeps its speed.
    switcher->SetIsSolid(true);
    EXPECT_FALSE(box->IsTrigger());
    EXPECT_EQ(rb->Velocity(), Vec3(0, 0, 3));
}

TEST_F(Switcher, TheAutomaticSwitchOffComesAfterItsTimeWhenEnabled) {
    switcher->isAutodisableAtStart = true;
    switcher->autodisableTime = 0.5f;
    node->SetActive(true);
    // The time counts from the activation above: 0.4 s is before the limit of 0.5 s, and the next
    // 10 frames bring it to 0.6 s.
    engine.StepFrames(20, kDt);  // 0.4 s
    EXPECT_TRUE(switcher->GetIsPhysicsEnabled());
    engine.StepFrames(10, kDt);
    EXPECT_FALSE(switcher->GetIsPhysicsEnabled());
    EXPECT_TRUE(rb->IsKinematic());
}

TEST_F(Switcher, ATurnWhileOneRunsIsIgnoredAndOnlyTheVerticalAxisTurnsByDefault) {
    node->SetActive(true);
    // From the origin the flat direction is +x, which is a yaw of 90 degrees. The height of 5
    // would also tilt the crate if the x axis were free to turn.
    switcher->RotateToPosition({1, 5, 0});  // to +x: 90 degrees about y
    switcher->SetRotationEuler({0, 200, 0});
    // One second is enough for a turn to end. Ending at 90 and not at 200 shows that the second
    // request was dropped and not queued.
    engine.StepFrames(50, kDt);
    const Vec3 e = switcher->GetRotationEuler();
    EXPECT_NEAR(e.y, 90, 0.5f);
    EXPECT_NEAR(e.x, 0, 0.5f);
    switcher->SetRotationEuler({0, 200, 0});  // the first turn is over
    engine.StepFrames(50, kDt);
    EXPECT_NEAR(switcher->GetRotationEuler().y, 200, 0.5f);
    // Angles are reported without a negative sign, so this turn reads as 200 and not as -160.
    EXPECT_GE(switcher->GetRotationEuler().y, 0);
}

}  // namespace

// The path follower, the point mover and the countdown.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "gameplay/path/MoveByTransformsPath.h"
#include "gameplay/path/MoveToPoint.h"
#include "gameplay/path/Timer.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/nav/NavAgent.h"
#include "platform/physics/Rigidbody.h"
#include "platform/tween/TweenSystem.h"
#include "platform/tween/Tweens.h"

namespace {

using gameplay::MoveByTransformsPath;
using platform::SceneNode;
using platform::Vec3;

TEST(Timer, CountsDownPastZeroOnceAndReloads) {
    struct Step { float dt; float expected; bool finished; };
    gameplay::Timer timer(2);
    const std::vector<Step> steps = {{1.5f, 0.5f, false}, {1.0f, -0.5f, true}, {1.0f, -0.5f, true}, {0.1f, -0.5f, true}};
    for (const Step& s : steps) {
        timer.Update(s.dt);
        EXPECT_FLOAT_EQ(timer.currentTime, s.expected);
        EXPECT_EQ(timer.IsFinish(), s.finished);
    }
    timer.Reload();
    EXPECT_FLOAT_EQ(timer.currentTime, 2);
    // Reload has just put the timer back to 2, yet an initial time of zero makes it report
    // finished without another Update.
    timer.ChangeInitTime(0);
    EXPECT_TRUE(timer.IsFinish());
    EXPECT_FLOAT_EQ(timer.initTime, 0);
}

// A follower in body mode on its own node, with a path of waypoints along +z.
class Follower : public ::testing::Test {
protected:
    void SetUp() override {
        body = SceneNode::Create("Mover");
        rb = body->AddComponent<platform::Rigidbody>();
        // Without this the body would fall, and the tests that compare its whole position would
        // fail on the height.
        rb->SetUseGravity(false);
        follower = body->AddComponent<MoveByTransformsPath>();  // no path yet: "MovePath Missed!"
        follower->_unitRb = rb;
        path = SceneNode::Create("Path");
    }
    // Waypoints are children of the path node, and the order of the calls is their order along the
    // path. The tests add them before SetMovePath, which collects them.
    SceneNode* AddPoint(const std::string& name, Vec3 p) {
        SceneNode* n = SceneNode::Create(name, path);
        n->SetPosition(p);
        return n;
    }
    void RecordCallbacks() {
        // When this callback runs, CurrentPoint is already the next waypoint, so an event names
        // where the follower is heading and not what it has just reached. The pointer is used
        // unchecked, so a current point must exist at that moment.
        follower->SetOnPointReached([this] { events.push_back("point->" + follower->CurrentPoint()->Name()); });
        follower->SetOnLastPointReached([this] { events.push_back("last"); });
    }

    platform::LogCapture log;
    platform::Engine engine;
    SceneNode* body = nullptr;
    platform::Rigidbody* rb = nullptr;
    MoveByTransformsPath* follower = nullptr;
    SceneNode* path = nullptr;
    std::vector<std::string> events;
};

TEST_F(Follower, AMissingPathIsLoggedAndLeavesTheFollowerIdle) {
    // No step has run yet, so the warning comes from SetUp, where the component is added without a
    // path.
    EXPECT_TRUE(log.Contains(platform::LogLevel::Warning, "MovePath Missed!"));
    engine.StepFrames(10, 0.02f);
    EXPECT_EQ(body->Position(), Vec3());
    EXPECT_TRUE(follower->MovePoints().empty());
}

TEST_F(Follower, AnInvertedPathIsTravelledBackwardsInALoopWithTheLastPointReportedFirst) {
    AddPoint("W1", {0, 0, 0.4f});
    AddPoint("W2", {0, 0, 0.8f});
    AddPoint("W3", {0, 0, 1.2f});
    // The body starts on W3, the first target of the inverted path, so that point is reached at
    // once and the first event already names W2.
    body->SetPosition({0, 0, 1.2f});
    follower->SetMovePath(path, true);
    EXPECT_TRUE(log.Contains("Mover MovePoints: 3"));
    ASSERT_EQ(follower->CurrentPoint()->Name(), "W3");
    RecordCallbacks();
    engine.StepFrames(150, 0.02f);  // 3 s at 1.2 units per second
    // Guards the range of five taken below. The trip from W3 to W1 and back is 1.6 units, and 3 s
    // allow about 3.6, so more than five events may be recorded and only the first five are
    // compared.
    ASSERT_GE(events.size(), 5u);
    // Reaching W1 produces two events: the last-point callback runs first, then the point
    // callback, which already names W3 as the loop starts over.
    const std::vector<std::string> expected = {"point->W2", "point->W1", "last", "point->W3", "point->W2"};
    EXPECT_EQ(std::vector<std::string>(events.begin(), events.begin() + 5), expected);
}

TEST_F(Follower, ReplacingACallbackIsLogged) {
    // The first assignment replaces nothing and so logs nothing; RecordCallbacks below replaces
    // these and triggers the messages.
    follower->SetOnPointReached([] {});
    follower->SetOnLastPointReached([] {});
    EXPECT_FALSE(log.Contains("OnPointReached changed"));
    RecordCallbacks();
    EXPECT_TRUE(log.Contains("OnPointReached changed"));
    EXPECT_TRUE(log.Contains("OnLastPointReached changed"));
}

TEST_F(Follower, AWaypointStraightAboveCountsAsReachedWhateverTheHeight) {
    // The horizontal distance is only 0.1 while the height differs by 50, so one step is enough to
    // pass it if height is ignored.
    AddPoint("High", {0.1f, 50, 0});
    AddPoint("Far", {0, 0, 10});
    follower->SetMovePath(path, false);
    RecordCallbacks();
    engine.Step(0.02f);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0], "point->Far");
}

TEST_F(Follower, BodyModeMovesAtTheSpeedFactorTimesTheStepAndStopsWhenPaused) {
    AddPoint("Far", {0, 0, 10});
    follower->SetMovePath(path, false);
    engine.StepFrames(50, 0.02f);  // one second
    // The speed factor 60 times the 0.02 s step gives 1.2 units per second, so the distance
    // depends on the step length as well as on the factor.
    EXPECT_NEAR(body->Position().z, 1.2f, 0.05f);
    EXPECT_FLOAT_EQ(follower->GetMoveSpeed(), 60);
    follower->Pause();
    EXPECT_TRUE(follower->IsStopped());
    const float z = body->Position().z;
    engine.StepFrames(20, 0.02f);
    EXPECT_NEAR(body->Position().z, z, 1e-4f);
    EXPECT_FLOAT_EQ(follower->GetMoveSpeed(), 60);  // body mode always answers its factor
    follower->Resume();
    engine.StepFrames(20, 0.02f);
    // 20 steps are 0.4 s, about 0.48 units at full speed; the lower bound of 0.3 leaves room for
    // starting up again.
    EXPECT_GT(body->Position().z, z + 0.3f);
}

TEST_F(Follower, PausingRightAfterAWaypointResumesTowardTheNextOne) {
    AddPoint("A", {0, 0, 0});
    AddPoint("B", {0, 0, 3});
    follower->SetMovePath(path, false);
    // Pauses from inside the follower's own callback, at the moment when A is done and B has just
    // been chosen.
    follower->SetOnPointReached([this] { follower->Pause(); });
    engine.Step(0.02f);  // A reached at once, then paused
    // There is no current point while paused here, but the follower still remembers B, as Resume
    // shows below.
    EXPECT_EQ(follower->CurrentPoint(), nullptr);
    EXPECT_TRUE(follower->IsStopped());
    // An empty callback removes the pausing one, so that it cannot stop the follower again after
    // Resume.
    follower->SetOnPointReached({});
    follower->Resume();
    ASSERT_NE(follower->CurrentPoint(), nullptr);
    EXPECT_EQ(follower->CurrentPoint()->Name(), "B");
}

// Starts, each physics step, the turn a follower would start if every step's turn were a tween of
// its own and the newest one won: earlier turns of the twin are killed first.
class NewestTurnTwin : public platform::Component {
public:
    MoveByTransformsPath* follower = nullptr;
    SceneNode* twin = nullptr;
    // Flattens the direction to the current point and turns the twin only if that direction is
    // non-zero and differs from its facing. The follower, its current point and the twin are used
    // unchecked, so they must be set before the first physics step.
    void FixedUpdate() override {
        const Vec3 target = follower->CurrentPoint()->Position(), pos = Node().Position();
        const Vec3 d = Vec3{target.x - pos.x, 0, target.z - pos.z}.Normalized();
        if (d == Vec3::Zero() || d == twin->Forward()) return;
        // Must come before the new turn is started, or it would kill that one too.
        platform::Tweens::KillAll(twin);
        platform::Tweens::Rotate(*twin, platform::Quat::LookRotation(d, Vec3::Up()).EulerAngles(),
                                 follower->_rotateSpeed, platform::RotateMode::Shortest);
    }
};

TEST_F(Follower, TurningEveryStepKeepsOneTweenThatFacesAsTheNewestTurnWould) {
    SceneNode* visual = SceneNode::Create("Visual", body);
    SceneNode* twin = SceneNode::Create("Twin");
    follower->_visualHolderTrans = visual;
    // The goal is 6 units ahead. The 120 frames contain 160 physics steps, 3.2 s at 1.2 units per
    // second, so the body covers at most 3.84 units and keeps turning towards a goal it has not
    // reached.
    SceneNode* goal = AddPoint("Goal", {0, 0, 6});
    follower->SetMovePath(path, false);
    auto* reference = body->AddComponent<NewestTurnTwin>();  // runs after the follower
    reference->follower = follower;
    reference->twin = twin;
    for (int frame = 0; frame < 120; ++frame) {
        // The goal swings from side to side, so the wanted facing changes every step.
        goal->SetPosition({4.0f * std::sin(0.15f * static_cast<float>(frame)), 0, 6});
        engine.Step(frame % 3 == 2 ? 0.04f : 0.02f);  // some frames run two physics steps
        const platform::Quat q = visual->Rotation(), r = twin->Rotation();
        // The components are compared exactly, without a tolerance, so the follower's single tween
        // must give the very same rotation as restarting a tween each step, not merely one close
        // to it.
        ASSERT_TRUE(q.x == r.x && q.y == r.y && q.z == r.z && q.w == r.w) << "frame " << frame;
        // One turning tween for the visual, one for the twin.
        ASSERT_LE(engine.RequireSystem<platform::TweenSystem>().ActiveCount(), 2) << "frame " << frame;
    }
    // If neither node ever turned, the comparisons above would still hold; this rules that out.
    EXPECT_GT(platform::Quat::Angle(visual->Rotation(), platform::Quat::Identity()), 5.0f);  // it did turn
}

TEST(FollowerAgentMode, MoveSpeedIsTheAgentsSpeed) {
    platform::LogCapture log;
    platform::Engine engine;
    SceneNode* node = SceneNode::Create("Unit");
    auto* agent = node->AddComponent<platform::NavAgent>();
    auto* follower = node->AddComponent<MoveByTransformsPath>();
    follower->_moveType = MoveByTransformsPath::MOVE_TYPE::NAV_MESH_AGENT;
    follower->_agent = agent;
    agent->speed = 3;
    EXPECT_FLOAT_EQ(follower->GetMoveSpeed(), 3);
    // Zero must come back as zero: the agent's speed is answered as it is, with no fallback to the
    // factor used in body mode.
    agent->speed = 0;
    EXPECT_FLOAT_EQ(follower->GetMoveSpeed(), 0);
    // A present but disabled agent blocks movement: the follower stays put even with a path.
    SceneNode* path = SceneNode::Create("Path");
    SceneNode::Create("W", path)->SetPosition({0, 0, 5});
    follower->SetMovePath(path, false);
    agent->SetEnabled(false);
    engine.StepFrames(10, 0.02f);
    EXPECT_EQ(node->Position(), Vec3());
}

TEST(MoveToPoint, FinishesInTheFirstFrameWithinReachOfThePoint) {
    platform::Engine engine;
    SceneNode* node = SceneNode::Create("Unit");
    auto* mover = node->AddComponent<gameplay::MoveToPoint>();
    engine.Step(1.0f / 60);
    EXPECT_TRUE(mover->isFinished);  // no preset point: idle
    mover->StartMoveToPoint({0, 0, 1}, 3, true);
    int frames = 0;
    // The frame limit keeps the loop from running for ever if the mover never finishes.
    while (!mover->isFinished && frames < 100) {
        engine.Step(1.0f / 60);
        ++frames;
    }
    // Speed 3 moves 0.05 per frame. With 0.90 left after two frames the walk goes on, and with
    // 0.85 left after three it ends, so the reach lies between those distances.
    EXPECT_EQ(frames, 3);  // 0.05 s: 0.15 travelled, 0.85 left
    EXPECT_NEAR(node->Position().z, 0.15f, 1e-4f);
    mover->ReturnBack(10);
    engine.StepFrames(30, 1.0f / 60);
    // The way back ends exactly on the local origin, whereas the walk out stopped short of its
    // point.
    EXPECT_EQ(node->LocalPosition(), Vec3());
}

TEST(MoveToPoint, APointPresetBeforeStartStartsAWalk) {
    platform::Engine engine;
    SceneNode* node = SceneNode::Create("Unit");
    auto* mover = node->AddComponent<gameplay::MoveToPoint>();
    // Set before the first step, so the component finds a point when it starts and walks without a
    // StartMoveToPoint call.
    mover->movePoint = {0, 0, 10};
    mover->isNeedUseLocalCoords = false;
    engine.StepFrames(60, 1.0f / 60);  // one second at 5 units per second
    EXPECT_NEAR(node->Position().z, 5, 0.01f);
    // Half of the 10 units are still ahead, so the walk must not have ended.
    EXPECT_FALSE(mover->isFinished);
}

}  // namespace

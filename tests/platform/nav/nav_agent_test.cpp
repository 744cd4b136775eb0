// Navigation agents on a mesh built from walkable planes and obstacle boxes.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/nav/NavAgent.h"
#include "platform/nav/NavShapes.h"
#include "platform/nav/NavigationWorld.h"
#include "platform/physics/ColliderShapes.h"
#include "platform/physics/Layers.h"

using namespace platform;

namespace {

// Frame counts in the tests are seconds times 60, so 60 * 8 steps of this length simulate 8 s.
constexpr float kFrame = 1.0f / 60.0f;

// A 20 x 20 m floor around the origin with a 4 x 4 m box in its middle.
class NavAgentTest : public ::testing::Test {
protected:
    // Places the geometry but does not build the mesh. Each test calls Build itself, so it can add
    // agents or change the scene beforehand.
    void SetUp() override {
        SceneNode* floor = SceneNode::Create("Floor");
        auto* w = floor->AddComponent<NavWalkable>();
        w->shape = NavWalkable::Shape::Plane;
        w->size = {20, 0, 20};
        SceneNode* box = SceneNode::Create("Box");
        // With a height of 1, a centre at y = 0.5 puts the underside of the box on the floor at y
        // = 0.
        box->SetPosition({0, 0.5f, 0});
        box->AddComponent<NavObstacle>()->size = {4, 1, 4};
    }

    NavigationWorld& World() { return engine.RequireSystem<NavigationWorld>(); }

    NavAgent* MakeAgent(Vec3 at) {
        SceneNode* node = SceneNode::Create("Agent");
        // The position is set before the component is added because the agent joins the mesh
        // during AddComponent: tests check IsOnNavMesh right after this call, without a step.
        node->SetPosition(at);
        return node->AddComponent<NavAgent>();
    }

    // Steps until the agent is within `tolerance` of `target` or `seconds` ran out; true on arrival.
    bool WalkUntilNear(NavAgent& agent, Vec3 target, float seconds, float tolerance = 0.1f) {
        // The distance is checked after each step, so at least one step runs even if the agent
        // already stands at the target. 10 seconds allow about 600 steps.
        for (float t = 0; t < seconds; t += kFrame) {
            engine.Step(kFrame);
            if (Vec3::FlatDistance(agent.Node().Position(), target) < tolerance) return true;
        }
        return false;
    }

    // Built with the fixture, so it exists before SetUp creates nodes, and each test gets a fresh
    // one.
    Engine engine;
};

TEST_F(NavAgentTest, WalksAroundTheObstacleToItsDestinationAndArrives) {
    ASSERT_TRUE(World().Build());
    NavAgent* agent = MakeAgent({0, 0, -6});
    const Vec3 goal{0, 0, 6};
    ASSERT_TRUE(agent->IsOnNavMesh());
    ASSERT_TRUE(agent->SetDestination(goal));
    EXPECT_TRUE(agent->HasPath());

    bool arrived = false;
    // Starts far above any real distance so that the first frame's value replaces it.
    float closestToBox = 1e9f;
    for (int frame = 0; frame < 60 * 15 && !arrived; ++frame) {
        engine.Step(kFrame);
        const Vec3 p = agent->Node().Position();
        // Distance from the box's footprint (|x| <= 2, |z| <= 2) to the agent's centre.
        const float dx = std::fmax(std::fabs(p.x) - 2, 0.0f), dz = std::fmax(std::fabs(p.z) - 2, 0.0f);
        // Each axis counts only what lies outside the box: at (2.5, 0, 1) dx is 0.5 and dz is 0,
        // giving 0.5. Beside a corner, at (3, 0, 3), both are 1 and the distance is about 1.41.
        closestToBox = std::fmin(closestToBox, std::sqrt(dx * dx + dz * dz));
        EXPECT_NEAR(p.y, 0.0f, 0.02f) << "frame " << frame;
        // Being near is not enough: the agent must also have ended its path, or the loop would
        // stop while it is still moving and the remaining distance below need not be zero.
        arrived = !agent->HasPath() && Vec3::FlatDistance(p, goal) < 0.1f;
    }
    EXPECT_TRUE(arrived) << "ended at " << agent->Node().Position().x << ", " << agent->Node().Position().z;
    // The centre keeps about one agent radius (0.5 m) from the box.
    EXPECT_GT(closestToBox, 0.35f);
    EXPECT_FLOAT_EQ(agent->RemainingDistance(), 0.0f);
    // The destination stays readable after the path has ended.
    EXPECT_EQ(agent->Destination(), goal);
}

TEST_F(NavAgentTest, RepeatingTheDestinationEveryFrameKeepsThePathAndArrives) {
    ASSERT_TRUE(World().Build());
    NavAgent* agent = MakeAgent({0, 0, -6});
    const Vec3 goal{0, 0, 6};
    bool arrived = false;
    for (int frame = 0; frame < 60 * 15 && !arrived; ++frame) {
        ASSERT_TRUE(agent->SetDestination(goal));
        // The call in frame 0 sets a new destination, so a pending path is acceptable there. From
        // frame 1 on the same goal is repeated, and that must not start a new search.
        if (frame > 0) {
            EXPECT_FALSE(agent->PathPending()) << "frame " << frame;
        }
        engine.Step(kFrame);
        arrived = Vec3::FlatDistance(agent->Node().Position(), goal) < 0.1f;
    }
    EXPECT_TRUE(arrived);
}

TEST_F(NavAgentTest, RebuildingMidWalkKeepsAgentsAndTheirDestinations) {
    ASSERT_TRUE(World().Build());
    NavAgent* agent = MakeAgent({-6, 0, -6});
    ASSERT_TRUE(agent->SetDestination({-6, 0, 6}));
    // Half a second at 3.5 m/s covers at most 1.75 m, so the agent is still at z = -4.25 or less,
    // well short of where the wall will stand.
    engine.StepFrames(30, kFrame);
    const Vec3 before = agent->Node().Position();
    SceneNode* wall = SceneNode::Create("Wall");
    wall->SetPosition({-6, 0.5f, 0});
    // The wall covers x from -7.5 to -4.5 and z from -0.5 to 0.5. It blocks the straight line
    // along x = -6 but leaves room on both sides.
    wall->AddComponent<NavObstacle>()->size = {3, 1, 1};
    ASSERT_TRUE(World().Rebuild());
    EXPECT_TRUE(agent->IsOnNavMesh());
    // No step has run since `before` was taken, so a larger shift could only come from the
    // rebuild.
    EXPECT_LT(Vec3::FlatDistance(agent->Node().Position(), before), 0.05f);
    for (int frame = 0; frame < 60 * 10; ++frame) {
        engine.Step(kFrame);
        const Vec3 p = agent->Node().Position();
        EXPECT_FALSE(std::fabs(p.x + 6) < 1.5f && std::fabs(p.z) < 0.5f) << "crossed the new wall, frame " << frame;
    }
    // The destination was set only before the rebuild, so arriving shows that it was carried over.
    EXPECT_LT(Vec3::FlatDistance(agent->Node().Position(), {-6, 0, 6}), 0.1f);
}

TEST_F(NavAgentTest, AutoBrakingSlowsTheApproachAndWithoutItTheAgentPassesAtFullSpeed) {
    ASSERT_TRUE(World().Build());
    struct Case {
        bool autoBraking;
        float minSpeedNearGoal, maxSpeedNearGoal, maxOvershoot;
    };
    // Without braking the speed must bracket the full 3.5 m/s. The agent then slows only once its
    // path has ended, and at 8 m/s² that takes 3.5² / 16, about 0.77 m, hence the 1 m allowance.
    const Case cases[] = {{true, 0.0f, 2.6f, 0.05f}, {false, 3.2f, 3.6f, 1.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.autoBraking ? "braking" : "not braking");
        NavAgent* agent = MakeAgent({-6, 0, -6});
        agent->autoBraking = c.autoBraking;
        ASSERT_TRUE(agent->SetDestination({-6, 0, 0}));
        // -1 means no sample yet. Only the first frame within 0.5 m of the goal is recorded, and
        // an agent that never gets there fails even the lower bound of 0.
        float speedNearGoal = -1;
        for (int frame = 0; frame < 60 * 6; ++frame) {
            engine.Step(kFrame);
            // The goal is at z = 0 and the agent comes from -6, so -z is the distance left: 0.4 at
            // z = -0.4. It turns negative after an overshoot.
            const float left = -agent->Node().Position().z;
            if (speedNearGoal < 0 && left < 0.5f) speedNearGoal = agent->Velocity().Magnitude();
        }
        EXPECT_GE(speedNearGoal, c.minSpeedNearGoal);
        EXPECT_LE(speedNearGoal, c.maxSpeedNearGoal);
        EXPECT_FALSE(agent->HasPath());
        EXPECT_LT(Vec3::FlatDistance(agent->Node().Position(), {-6, 0, 0}), c.maxOvershoot);
        agent->Node().Destroy();
        // The step lets the destruction take effect, so the old agent is out of the crowd before
        // the next case starts one at the same point.
        engine.Step(kFrame);
    }
}

TEST_F(NavAgentTest, StoppingDistanceEndsThePathEarly) {
    ASSERT_TRUE(World().Build());
    NavAgent* agent = MakeAgent({-6, 0, -6});
    agent->stoppingDistance = 3;
    ASSERT_TRUE(agent->SetDestination({-6, 0, 6}));
    engine.StepFrames(60 * 8, kFrame);
    EXPECT_FALSE(agent->HasPath());
    const float left = 6 - agent->Node().Position().z;
    // The path ends about 3 m before the goal and braking uses up some 0.8 m of that, so roughly
    // 2.2 m should be left.
    EXPECT_GT(left, 1.5f);  // braking from full speed takes about 0.8 m
    EXPECT_LT(left, 3.0f);
}

// Steers its agent round a loop of waypoints the way the game's path followers do: every physics
// step it releases the agent and sets the current waypoint; on reaching one it stops the agent
// for that step and moves on.
class WaypointSteerer : public Component {
public:
    // Must be filled before the first physics step, because FixedUpdate indexes it and takes the
    // remainder by its size.
    std::vector<Vec3> waypoints;
    // Indices into `waypoints` in the order they were reached; a second loop appends the same
    // indices again.
    std::vector<int> reached;
    void FixedUpdate() override {
        auto* agent = GetComponent<NavAgent>();
        // Undoes the Stop of the step in which the previous waypoint was reached; otherwise the
        // agent would stay put.
        agent->Resume();
        const Vec3 target = waypoints[static_cast<size_t>(current_)];
        if (Vec3::FlatDistance(target, Node().Position()) < 0.5f) {
            agent->Stop();
            reached.push_back(current_);
            // Wraps to the start: with four waypoints, (3 + 1) % 4 is 0. The return below leaves
            // the new target for the next step.
            current_ = (current_ + 1) % static_cast<int>(waypoints.size());
            return;
        }
        agent->SetDestination(target);
    }

private:
    int current_ = 0;
};

TEST_F(NavAgentTest, AgentSteeredStepByStepRoundWaypointsVisitsThemInOrder) {
    ASSERT_TRUE(World().Build());
    NavAgent* agent = MakeAgent({-6, 0, -6});
    // With braking on, the agent would slow down before each waypoint and the loop would take
    // longer than its length suggests.
    agent->autoBraking = false;
    auto* steerer = agent->Node().AddComponent<WaypointSteerer>();
    // The agent starts on the last waypoint, so index 0 is a full 12 m side away and the four legs
    // add up to one loop.
    steerer->waypoints = {{-6, 0, 6}, {6, 0, 6}, {6, 0, -6}, {-6, 0, -6}};
    engine.StepFrames(60 * 20, kFrame);  // one loop is 48 m, about 14 s at 3.5 m/s
    // Stops the test here if too few were reached, since the loop below reads the first four
    // entries.
    ASSERT_GE(steerer->reached.size(), 4u);
    for (size_t i = 0; i < 4; ++i) EXPECT_EQ(steerer->reached[i], static_cast<int>(i));
}

TEST_F(NavAgentTest, SpeedZeroHoldsTheAgentInPlaceUntilSpeedReturns) {
    ASSERT_TRUE(World().Build());
    NavAgent* agent = MakeAgent({-6, 0, -6});
    const Vec3 start = agent->Node().Position();
    agent->speed = 0;
    ASSERT_TRUE(agent->SetDestination({-6, 0, 6}));
    engine.StepFrames(120, kFrame);
    // Vec3 equality allows a tiny difference, so this rules out visible drift, not a change in the
    // last bits.
    EXPECT_EQ(agent->Node().Position(), start);
    EXPECT_EQ(agent->Velocity(), Vec3::Zero());
    EXPECT_TRUE(agent->HasPath());

    // Only the speed changes. The destination is not set again, so arriving shows that the path
    // was kept during the hold.
    agent->speed = 3.5f;
    EXPECT_TRUE(WalkUntilNear(*agent, {-6, 0, 6}, 10));
}

TEST_F(NavAgentTest, StoppedAgentBrakesAndStaysThenGoesOnAfterResume) {
    ASSERT_TRUE(World().Build());
    NavAgent* agent = MakeAgent({-6, 0, -6});
    ASSERT_TRUE(agent->SetDestination({-6, 0, 6}));
    engine.StepFrames(30, kFrame);
    // The walk starts at z = -6, so z + 6 is the distance covered: 1 m at z = -5.
    const float walked = agent->Node().Position().z + 6;
    EXPECT_GT(walked, 0.3f);

    agent->Stop();
    EXPECT_TRUE(agent->IsStopped());
    engine.StepFrames(60, kFrame);  // braking at 8 m/s² takes well under a second
    const Vec3 held = agent->Node().Position();
    // The first 60 frames cover the braking, about 0.44 s from 3.5 m/s; only this second stretch
    // is checked for standing still.
    engine.StepFrames(60, kFrame);
    EXPECT_EQ(agent->Node().Position(), held);
    EXPECT_LT(agent->Velocity().Magnitude(), 1e-3f);
    EXPECT_TRUE(agent->HasPath());  // the destination is kept while stopped

    agent->Resume();
    EXPECT_TRUE(WalkUntilNear(*agent, {-6, 0, 6}, 10));
}

TEST_F(NavAgentTest, AgentOffTheMeshReportsItAndRefusesDestinations) {
    ASSERT_TRUE(World().Build());
    // The floor ends at 10 m from the origin on each axis, so this point is far from the mesh.
    NavAgent* agent = MakeAgent({100, 0, 100});
    EXPECT_FALSE(agent->IsOnNavMesh());
    EXPECT_FALSE(agent->SetDestination({0, 0, 6}));
    engine.StepFrames(10, kFrame);
    // The steps must leave the node where it was put, not pull it to the nearest mesh point.
    EXPECT_EQ(agent->Node().Position(), Vec3(100, 0, 100));

    EXPECT_TRUE(agent->Warp({-6, 0, -6}));
    EXPECT_TRUE(agent->IsOnNavMesh());
}

TEST_F(NavAgentTest, AgentEnabledBeforeTheMeshJoinsWhenItIsBuilt) {
    NavAgent* agent = MakeAgent({-6, 0, -6});
    EXPECT_FALSE(agent->IsOnNavMesh());
    EXPECT_FALSE(World().HasNavMesh());
    ASSERT_TRUE(World().Build());
    // Checked directly after Build with no step between, so Build itself must take in agents that
    // were already enabled.
    EXPECT_TRUE(agent->IsOnNavMesh());
    EXPECT_TRUE(agent->SetDestination({6, 0, -6}));
    EXPECT_TRUE(WalkUntilNear(*agent, {6, 0, -6}, 10));
}

TEST_F(NavAgentTest, DisablingLeavesTheCrowdAndEnablingRejoinsIt) {
    ASSERT_TRUE(World().Build());
    NavAgent* agent = MakeAgent({-6, 0, -6});
    EXPECT_EQ(World().AgentCount(), 1u);
    agent->SetEnabled(false);
    // Disabling shows in the count at once, whereas the destroyed node further down is checked
    // only after a step.
    EXPECT_EQ(World().AgentCount(), 0u);
    EXPECT_FALSE(agent->IsOnNavMesh());
    agent->SetEnabled(true);
    EXPECT_TRUE(agent->IsOnNavMesh());
    agent->Node().Destroy();
    engine.Step(kFrame);
    EXPECT_EQ(World().AgentCount(), 0u);
}

TEST_F(NavAgentTest, NodeMovedByOtherCodeTakesTheAgentAlong) {
    ASSERT_TRUE(World().Build());
    NavAgent* agent = MakeAgent({-6, 0, -6});
    // Moves the node directly instead of through Warp. The next step must adopt the new place and
    // not write the agent's old position back.
    agent->Node().SetPosition({6, 0, -6});
    engine.Step(kFrame);
    EXPECT_LT(Vec3::FlatDistance(agent->Node().Position(), {6, 0, -6}), 0.05f);
    EXPECT_TRUE(agent->IsOnNavMesh());
}

TEST_F(NavAgentTest, PathsGoAroundTheObstacleAndEndNearTheTarget) {
    ASSERT_TRUE(World().Build());
    const NavPath path = World().CalculatePath({0, 0, -6}, {0, 0, 6});
    ASSERT_EQ(path.status, NavPath::Status::Complete);
    ASSERT_GE(path.corners.size(), 3u);  // a straight line would cross the box
    // The expected height is taken from the corner itself, so only x and z are really compared.
    EXPECT_EQ(path.corners.front(), Vec3(0, path.corners.front().y, -6));
    EXPECT_LT(Vec3::Distance(path.corners.back(), {0, 0, 6}), 0.05f);

    EXPECT_EQ(World().CalculatePath({100, 0, 100}, {0, 0, 6}).status, NavPath::Status::Invalid);

    // The query lies 1 m above the floor and within the search distance of 2, so the hit must drop
    // to floor height.
    const auto above = World().SamplePosition({3, 1, 3}, 2);
    ASSERT_TRUE(above.has_value());
    EXPECT_NEAR(above->y, 0.0f, 0.02f);
    // The box reaches 2 m from its centre on each side, so no walkable point lies within the
    // search distance of 1.
    EXPECT_FALSE(World().SamplePosition({0, 0, 0}, 1).has_value()) << "the box centre is cut out";
    EXPECT_FALSE(World().SamplePosition({50, 0, 50}, 2).has_value());
}

// A crowd made for 4 agents takes 10: the first four are walking when the rest join, and every
// agent reaches its destination as it does in a crowd that never had to grow.
TEST(NavCrowdCapacity, AFullCrowdGrowsAndAgentsWalkingMeanwhileKeepGoing) {
    // Runs the scenario with a given starting capacity and returns the z of all ten agents, taken
    // after the last six have joined but before those have taken a step.
    auto run = [](int capacity) {
        Engine e;
        SceneNode* floor = SceneNode::Create("Floor");
        auto* w = floor->AddComponent<NavWalkable>();
        w->shape = NavWalkable::Shape::Plane;
        w->size = {20, 0, 20};
        NavBuildSettings settings;
        settings.maxAgents = capacity;
        NavigationWorld& world = e.RequireSystem<NavigationWorld>();
        // Applied before Build and before any agent joins, so the crowd starts out with this
        // capacity.
        world.SetSettings(settings);
        EXPECT_TRUE(world.Build());
        std::vector<NavAgent*> agents;
        auto add = [&](int i) {
            SceneNode* node = SceneNode::Create("Agent" + std::to_string(i));
            // Lanes are 1.5 m apart, from x = -8 to 5.5. That is wider than two agent radii of 0.5
            // m, so neighbours can walk straight ahead side by side.
            node->SetPosition({-8.0f + 1.5f * float(i), 0, -8});
            agents.push_back(node->AddComponent<NavAgent>());
            EXPECT_TRUE(agents.back()->IsOnNavMesh()) << "agent " << i;
            EXPECT_TRUE(agents.back()->SetDestination({-8.0f + 1.5f * float(i), 0, 8}));
        };
        for (int i = 0; i < 4; ++i) add(i);
        e.StepFrames(30, kFrame);  // the first four under way
        for (int i = 4; i < 10; ++i) add(i);
        std::vector<float> midway;
        for (NavAgent* a : agents) midway.push_back(a->Node().Position().z);
        // The 16 m take under 5 s at 3.5 m/s, so 10 s leave ample time for all ten.
        e.StepFrames(600, kFrame);
        for (NavAgent* a : agents) {
            EXPECT_TRUE(a->IsOnNavMesh());
            EXPECT_NEAR(a->Node().Position().z, 8.0f, 0.1f) << a->Node().Name();
        }
        EXPECT_EQ(world.AgentCount(), 10u);
        return midway;
    };
    // Created before the runs so that it sees what they log.
    LogCapture log;
    // Ten agents fit into 16 places, so the second run never grows and serves as the reference for
    // the first.
    const std::vector<float> grown = run(4), roomy = run(16);
    for (size_t i = 0; i < 4; ++i) EXPECT_NEAR(grown[i], roomy[i], 1e-4f) << "agent " << i;  // moved with its state
    EXPECT_FALSE(log.Contains(LogLevel::Error, "full"));
    EXPECT_FALSE(log.Contains(LogLevel::Warning, "full"));
}

TEST_F(NavAgentTest, BuildWithoutWalkableGeometryLeavesAnEmptyMesh) {
    // The floor is the only walkable shape in the fixture; with it disabled, just the obstacle is
    // left.
    for (NavWalkable* w : engine.FindObjectsOfType<NavWalkable>()) w->SetEnabled(false);
    NavAgent* agent = MakeAgent({-6, 0, -6});
    EXPECT_FALSE(World().Build());
    EXPECT_FALSE(World().HasNavMesh());
    EXPECT_FALSE(agent->IsOnNavMesh());
    EXPECT_FALSE(World().SamplePosition({0, 0, 0}, 5).has_value());
}

TEST(NavFloorColliders, SolidBoxesOnTheFloorLayerAreWalkableOthersAreNot) {
    Engine engine;
    struct Case {
        const char* layer;
        bool trigger;
        bool walkable;
    };
    // Each of the two conditions fails once on its own: the right layer as a trigger, then a solid
    // box on another layer.
    const Case cases[] = {{"Floor", false, true}, {"Floor", true, false}, {"Default", false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.layer) + (c.trigger ? " trigger" : " solid"));
        SceneNode* ground = SceneNode::Create("Ground");
        ground->SetLayer(Layers::NameToLayer(c.layer));
        // A 1 m high box centred at y = -0.5 has its top at y = 0, the height expected of the hit
        // below.
        ground->SetPosition({0, -0.5f, 0});
        auto* box = ground->AddComponent<BoxCollider>();
        box->SetSize({10, 1, 10});
        box->SetIsTrigger(c.trigger);
        NavigationWorld& world = engine.RequireSystem<NavigationWorld>();
        // This ground is the only geometry in the scene, so whether Build succeeds depends on it
        // alone.
        EXPECT_EQ(world.Build(), c.walkable);
        const auto hit = world.SamplePosition({1, 0.5f, 1}, 1);
        EXPECT_EQ(hit.has_value(), c.walkable);
        if (hit) {
            EXPECT_NEAR(hit->y, 0.0f, 0.02f);
        }
        ground->Destroy();
        // Lets the destruction take effect, or the next case would build its mesh with this ground
        // still present.
        engine.Step(kFrame);
    }
}

// Five agents crossing each other's paths end in the same places on every run.
std::vector<Vec3> RunCrossing() {
    // Each call has its own engine, so no scene or crowd state carries over from one run to the
    // next.
    Engine engine;
    SceneNode* floor = SceneNode::Create("Floor");
    auto* w = floor->AddComponent<NavWalkable>();
    w->shape = NavWalkable::Shape::Plane;
    w->size = {20, 0, 20};
    engine.RequireSystem<NavigationWorld>().Build();
    std::vector<NavAgent*> agents;
    for (int i = 0; i < 5; ++i) {
        SceneNode* n = SceneNode::Create("Agent");
        n->SetPosition({-6.0f + 3.0f * static_cast<float>(i), 0, -6});
        agents.push_back(n->AddComponent<NavAgent>());
        // Start and goal are mirrored in x: agent 0 goes from -6 to 6, agent 2 stays on 0 and
        // agent 4 goes from 6 to -6, so the straight lines all meet at the origin.
        agents.back()->SetDestination({6.0f - 3.0f * static_cast<float>(i), 0, 6});
    }
    // 2.5 s at 3.5 m/s is at most 8.75 m, while the shortest route is 12 m. The positions are
    // therefore taken while all five are still walking.
    engine.StepFrames(150, kFrame);
    std::vector<Vec3> out;
    for (NavAgent* a : agents) out.push_back(a->Node().Position());
    return out;
}

TEST(NavAgentDeterminism, SameScenarioGivesTheSamePositionsEveryRun) {
    const std::vector<Vec3> first = RunCrossing();
    const std::vector<Vec3> second = RunCrossing();
    ASSERT_EQ(first.size(), second.size());
    for (size_t i = 0; i < first.size(); ++i) {
        // Components are compared one by one because float equality is exact, while == on Vec3
        // would let small differences between the runs pass.
        EXPECT_EQ(first[i].x, second[i].x);
        EXPECT_EQ(first[i].y, second[i].y);
        EXPECT_EQ(first[i].z, second[i].z);
    }
}

}  // namespace

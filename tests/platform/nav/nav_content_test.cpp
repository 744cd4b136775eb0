// Navigation components authored in content files.
#include <gtest/gtest.h>

#include "platform/content/Template.h"
#include "platform/core/Engine.h"
#include "platform/nav/NavAgent.h"
#include "platform/nav/NavShapes.h"
#include "platform/nav/NavigationWorld.h"

using namespace platform;

namespace {

// The box covers x and z from -2 to 2 in the middle of the floor, so the straight way from the
// unit at z = -6 to z = 6 is blocked and it has to walk around.
const char* kLevel = R"({"name": "Level", "children": [
  {"name": "Floor", "components": [{"type": "NavWalkable", "shape": "Plane", "size": [20, 0, 20]}]},
  {"name": "Box", "position": [0, 0.5, 0], "components": [{"type": "NavObstacle", "size": [4, 1, 4]}]},
  {"name": "Unit", "position": [0, 0, -6], "components": [{"type": "NavAgent", "speed": 5, "angularSpeed": 360,
    "acceleration": 20, "stoppingDistance": 0.5, "radius": 0.4, "height": 1.5, "autoBraking": false,
    "updateRotation": false, "avoidance": "High"}]},
  {"name": "Parked", "components": [{"type": "NavAgent", "enabled": false}]}
]})";

TEST(NavContent, LevelWithWalkableObstacleAndAgentsLoadsAndWalks) {
    Engine engine;
    auto level = Template::FromJson(kLevel, "Levels/NavLevel");
    SceneNode* root = Instantiate(*level);
    NavigationWorld& world = engine.RequireSystem<NavigationWorld>();
    ASSERT_TRUE(world.Build());

    auto* floor = root->Find("Floor")->GetComponent<NavWalkable>();
    EXPECT_EQ(floor->shape, NavWalkable::Shape::Plane);
    EXPECT_EQ(root->Find("Box")->GetComponent<NavObstacle>()->size, Vec3(4, 1, 4));
    // The origin is 2 units from the nearest side of the box, more than the range of 1 given here,
    // so no walkable point is found.
    EXPECT_FALSE(world.SamplePosition({0, 0, 0}, 1).has_value());

    auto* agent = root->Find("Unit")->GetComponent<NavAgent>();
    EXPECT_FLOAT_EQ(agent->speed, 5);
    EXPECT_FLOAT_EQ(agent->angularSpeed, 360);
    EXPECT_FLOAT_EQ(agent->acceleration, 20);
    EXPECT_FLOAT_EQ(agent->stoppingDistance, 0.5f);
    EXPECT_FLOAT_EQ(agent->radius, 0.4f);
    EXPECT_FLOAT_EQ(agent->height, 1.5f);
    EXPECT_FALSE(agent->autoBraking);
    EXPECT_FALSE(agent->updateRotation);
    EXPECT_EQ(agent->avoidance, NavAgent::Avoidance::High);
    EXPECT_FALSE(root->Find("Parked")->GetComponent<NavAgent>()->Enabled());
    // "Parked" is disabled in the content, which leaves "Unit" as the one agent counted.
    EXPECT_EQ(world.AgentCount(), 1u);

    ASSERT_TRUE(agent->SetDestination({0, 0, 6}));
    // Six seconds at speed 5 allow up to 30 units; the straight way is 12, so there is time for
    // the detour and for speeding up.
    engine.StepFrames(60 * 6, 1.0f / 60);
    EXPECT_FALSE(agent->HasPath());
    // Wider than the stopping distance of 0.5, so the unit need not end exactly on its target.
    EXPECT_LT(Vec3::FlatDistance(agent->Node().Position(), {0, 0, 6}), 1.5f);
}

}  // namespace

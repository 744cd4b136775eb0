/*
 * Checks when a NavigationWorld turns the walkables of a scene into a mesh: with auto rebuild on,
 * the engine step after a walkable appears or goes brings the mesh up to date, while without it a
 * step builds nothing.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/nav/NavAgent.h"
#include "platform/nav/NavShapes.h"
#include "platform/nav/NavigationWorld.h"

using namespace platform;

TEST(NavigationAutoRebuild, APlacedOrRemovedWalkableRebuildsTheMeshBeforeAgentsMove) {
    Engine engine;
    NavigationWorld& world = engine.AddSystem<NavigationWorld>();
    world.SetAutoRebuild(true);
    SceneNode* floor = SceneNode::Create("Floor");
    auto* walkable = floor->AddComponent<NavWalkable>();
    walkable->size = {20, 1, 20};
    EXPECT_FALSE(world.HasNavMesh());  // not within the call: once, at the next frame
    engine.Step(0.02f);
    EXPECT_TRUE(world.HasNavMesh());
    // Deactivating the node takes its walkable out of the scene, so the step after it leaves no
    // mesh.
    floor->SetActive(false);
    engine.Step(0.02f);
    EXPECT_FALSE(world.HasNavMesh());
}

TEST(NavigationAutoRebuild, IsOffByDefault) {
    Engine engine;
    NavigationWorld& world = engine.AddSystem<NavigationWorld>();
    SceneNode::Create("Floor")->AddComponent<NavWalkable>()->size = {20, 1, 20};
    engine.Step(0.02f);
    EXPECT_FALSE(world.HasNavMesh());
}

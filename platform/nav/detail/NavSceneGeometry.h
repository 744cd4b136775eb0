#pragma once
// Internal to platform/nav: gathers the build input of the navigation mesh from the loaded scenes.
#include "platform/core/Engine.h"
#include "platform/nav/NavBuildSettings.h"
#include "platform/nav/detail/NavMeshBuilder.h"

namespace platform {

// Walkable rectangles of every active NavWalkable and of every solid, active BoxCollider on the
// layer "Floor" (its top face), and the footprints of every active NavObstacle, in scene order.
// A piece the build cannot use (NavGeometryCheck.h) is left out with an error naming its node.
NavMeshInput CollectNavGeometry(const Engine& engine, const NavBuildSettings& settings);

}  // namespace platform

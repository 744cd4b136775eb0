#pragma once
// Checks of the geometry the navigation mesh is built from, shared by the build (which leaves a
// bad piece out and logs it) and by content validation (which reports it against the file).
//
// A walkable surface is refused when a corner is not a finite number or lies farther than
// kMaxNavCoordinate metres from the origin, or when its area is (nearly) zero: a zero size or
// scale gives Recast an empty grid. An obstacle is refused for bad corners only. A set of
// surfaces whose bounds need more voxels than kMaxNavGridCells (see NavBuildSettings) is refused
// as a whole.
#include <string>
#include <vector>

#include "platform/math/Vector.h"
#include "platform/nav/NavBuildSettings.h"

namespace platform {

class Component;
class SceneNode;

inline constexpr float kMaxNavCoordinate = 5000.0f;   // metres from the origin
inline constexpr float kMinNavWalkableArea = 1e-4f;   // square metres
inline constexpr long long kMaxNavGridCells = 4096LL * 4096LL;

// "" when the walkable rectangle (the top of a box, or a plane, in the node's local space) can be
// built, else what is wrong with it.
std::string NavWalkableProblem(const SceneNode& node, Vec3 size, Vec3 center, bool box);
// "" when the obstacle box can be cut out of the walkable area, else what is wrong.
std::string NavObstacleProblem(const SceneNode& node, Vec3 size, Vec3 center);
// "" when a grid over these bounds fits the build, else what is wrong.
std::string NavGridProblem(Vec3 boundsMin, Vec3 boundsMax, const NavBuildSettings& settings);

struct NavGeometryIssue {
    const SceneNode* node = nullptr;
    const Component* component = nullptr;  // null for a problem of the whole tree
    std::string message;
};

// Every problem of the NavWalkables, the solid BoxColliders on the layer "Floor" and the
// NavObstacles in the tree under `root` (the root included), active or not, in tree order, and
// finally of the bounds of all its walkable surfaces together.
std::vector<NavGeometryIssue> CheckNavGeometry(const SceneNode& root, const NavBuildSettings& settings);

}  // namespace platform

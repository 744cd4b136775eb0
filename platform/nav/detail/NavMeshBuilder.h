#pragma once
// Internal to platform/nav: turns triangles and obstacle footprints into a single-tile Detour
// navigation mesh with Recast. NavigationWorld collects the input from the scene.
#include <memory>
#include <string>
#include <vector>

#include "platform/nav/NavBuildSettings.h"

class dtNavMesh;

namespace platform {

struct NavMeshInput {
    std::vector<float> vertices;  // x, y, z per vertex (world metres)
    std::vector<int> triangles;   // three vertex indices per triangle, normal facing up
    struct Obstacle {
        std::vector<float> footprint;  // x, y, z per corner of a convex polygon
        float minY = 0, maxY = 0;
    };
    std::vector<Obstacle> obstacles;
};

struct NavMeshDeleter {
    void operator()(dtNavMesh* mesh) const;
};
using NavMeshPtr = std::unique_ptr<dtNavMesh, NavMeshDeleter>;

// Every polygon gets area 0 and flags kNavWalkableFlag (Detour ignores polygons without flags).
inline constexpr unsigned short kNavWalkableFlag = 1;

struct NavMeshBuildResult {
    NavMeshPtr mesh;     // null when the input had no walkable area or the build failed
    int polygonCount = 0;
    std::string error;   // empty on success and when there was nothing to build
};

NavMeshBuildResult BuildNavMesh(const NavMeshInput& input, const NavBuildSettings& settings);

}  // namespace platform

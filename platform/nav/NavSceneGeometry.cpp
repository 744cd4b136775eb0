/*
 * Gathers the active and enabled walkable surfaces and obstacles of the scene into the arrays
 * BuildNavMesh takes. CollectNavGeometry goes through NavWalkables, then solid BoxColliders on the
 * layer "Floor", then NavObstacles. Each piece is checked first and is then either appended in
 * world space or logged and dropped, so a bad piece does not stop the others.
 */
#include "platform/nav/detail/NavSceneGeometry.h"

#include <algorithm>
#include <array>
#include <limits>
#include <string>
#include <utility>

#include "platform/core/Log.h"
#include "platform/nav/NavGeometryCheck.h"
#include "platform/nav/NavShapes.h"
#include "platform/physics/ColliderShapes.h"
#include "platform/physics/Layers.h"

namespace platform {

namespace {

// Adds a walkable rectangle (the top of a box, or a plane) in a node's local space, wound so that
// its normal points up.
void AddWalkable(const SceneNode& node, Vec3 size, Vec3 center, bool box, NavMeshInput& in) {
    const Vec3 h = size * 0.5f;
    const float y = box ? center.y + h.y : center.y;
    // The corners run around the rectangle, which the winding test and the split along the
    // diagonal 0-2 both need.
    std::array<Vec3, 4> c = {node.TransformPoint({center.x - h.x, y, center.z - h.z}),
                             node.TransformPoint({center.x - h.x, y, center.z + h.z}),
                             node.TransformPoint({center.x + h.x, y, center.z + h.z}),
                             node.TransformPoint({center.x + h.x, y, center.z - h.z})};
    // For an unturned 2 by 2 rectangle the edges are (0, 0, 2) and (2, 0, 2), whose cross product
    // (0, 4, 0) points up.
    const Vec3 normal = Vec3::Cross(c[1] - c[0], c[2] - c[0]);
    // A mirrored scale or an overturned node flips the normal, and Recast would treat the surface
    // as too steep. Swapping corners 1 and 3 reverses the winding and keeps the diagonal.
    if (normal.y < 0) std::swap(c[1], c[3]);
    // Read before the insert, so indices continue after the vertices already there: with 8
    // present, the triangles are 8, 9, 10 and 8, 10, 11.
    const int base = static_cast<int>(in.vertices.size() / 3);
    for (const Vec3& v : c) in.vertices.insert(in.vertices.end(), {v.x, v.y, v.z});
    in.triangles.insert(in.triangles.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

void LeftOut(const SceneNode& node, const char* kind, const std::string& problem) {
    Log::Error("NavigationWorld: " + node.Path() + " (" + kind + "): " + problem + "; it is left out of the navigation mesh");
}

void AddObstacle(const NavObstacle& o, float cellHeight, NavMeshInput& in) {
    const SceneNode& node = o.Node();
    const Vec3 h = o.size * 0.5f;
    NavMeshInput::Obstacle out;
    out.minY = std::numeric_limits<float>::max();
    out.maxY = std::numeric_limits<float>::lowest();
    // On a tilted box any corner can be the highest or lowest, so all eight are measured.
    for (int i = 0; i < 8; ++i) {
        const Vec3 local{o.center.x + ((i & 1) ? h.x : -h.x), o.center.y + ((i & 2) ? h.y : -h.y),
                         o.center.z + ((i & 4) ? h.z : -h.z)};
        const float y = node.TransformPoint(local).y;
        out.minY = std::min(out.minY, y);
        out.maxY = std::max(out.maxY, y);
    }
    // The floor under a box sits at its bottom: reach a little below so those spans are cut.
    out.minY -= cellHeight * 2;
    // This already contains center.y, which is why the loop below adds the center to x and z but
    // not to y.
    const float by = o.center.y - h.y;
    // The order follows the outline of the bottom face, because rcMarkConvexPolyArea expects a
    // convex polygon and a zigzag would cross itself. It takes the height range from minY and
    // maxY, not from the points' y.
    for (Vec3 local : {Vec3{-h.x, by, -h.z}, Vec3{-h.x, by, h.z}, Vec3{h.x, by, h.z}, Vec3{h.x, by, -h.z}}) {
        const Vec3 v = node.TransformPoint({o.center.x + local.x, local.y, o.center.z + local.z});
        out.footprint.insert(out.footprint.end(), {v.x, v.y, v.z});
    }
    in.obstacles.push_back(std::move(out));
}

}  // namespace

NavMeshInput CollectNavGeometry(const Engine& engine, const NavBuildSettings& settings) {
    NavMeshInput input;
    auto walkable = [&](const SceneNode& node, Vec3 size, Vec3 center, bool box, const char* kind) {
        if (std::string problem = NavWalkableProblem(node, size, center, box); !problem.empty()) {
            LeftOut(node, kind, problem);
            return;
        }
        AddWalkable(node, size, center, box, input);
    };
    for (NavWalkable* w : engine.FindObjectsOfType<NavWalkable>())
        if (w->IsActiveAndEnabled()) walkable(w->Node(), w->size, w->center, w->shape == NavWalkable::Shape::Box, "NavWalkable");
    // A negative layer means the name is unknown, and then no collider is taken as floor.
    const int floorLayer = Layers::NameToLayer("Floor");
    for (BoxCollider* b : engine.FindObjectsOfType<BoxCollider>())
        if (floorLayer >= 0 && b->IsActiveAndEnabled() && !b->IsTrigger() && b->Node().Layer() == floorLayer)
            walkable(b->Node(), b->Size(), b->Center(), true, "BoxCollider");
    for (NavObstacle* o : engine.FindObjectsOfType<NavObstacle>()) {
        if (!o->IsActiveAndEnabled()) continue;
        if (std::string problem = NavObstacleProblem(o->Node(), o->size, o->center); !problem.empty()) {
            LeftOut(o->Node(), "NavObstacle", problem);
            continue;
        }
        AddObstacle(*o, settings.cellHeight, input);
    }
    return input;
}

}  // namespace platform

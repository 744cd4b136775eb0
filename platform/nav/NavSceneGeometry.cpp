#include "platform/nav/detail/NavSceneGeometry.h"

#include <algorithm>
#include <array>
#include <limits>
#include <utility>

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
    std::array<Vec3, 4> c = {node.TransformPoint({center.x - h.x, y, center.z - h.z}),
                             node.TransformPoint({center.x - h.x, y, center.z + h.z}),
                             node.TransformPoint({center.x + h.x, y, center.z + h.z}),
                             node.TransformPoint({center.x + h.x, y, center.z - h.z})};
    const Vec3 normal = Vec3::Cross(c[1] - c[0], c[2] - c[0]);
    if (normal.y < 0) std::swap(c[1], c[3]);
    const int base = static_cast<int>(in.vertices.size() / 3);
    for (const Vec3& v : c) in.vertices.insert(in.vertices.end(), {v.x, v.y, v.z});
    in.triangles.insert(in.triangles.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

void AddObstacle(const NavObstacle& o, float cellHeight, NavMeshInput& in) {
    const SceneNode& node = o.Node();
    const Vec3 h = o.size * 0.5f;
    NavMeshInput::Obstacle out;
    out.minY = std::numeric_limits<float>::max();
    out.maxY = std::numeric_limits<float>::lowest();
    for (int i = 0; i < 8; ++i) {
        const Vec3 local{o.center.x + ((i & 1) ? h.x : -h.x), o.center.y + ((i & 2) ? h.y : -h.y),
                         o.center.z + ((i & 4) ? h.z : -h.z)};
        const float y = node.TransformPoint(local).y;
        out.minY = std::min(out.minY, y);
        out.maxY = std::max(out.maxY, y);
    }
    // The floor under a box sits at its bottom: reach a little below so those spans are cut.
    out.minY -= cellHeight * 2;
    const float by = o.center.y - h.y;
    for (Vec3 local : {Vec3{-h.x, by, -h.z}, Vec3{-h.x, by, h.z}, Vec3{h.x, by, h.z}, Vec3{h.x, by, -h.z}}) {
        const Vec3 v = node.TransformPoint({o.center.x + local.x, local.y, o.center.z + local.z});
        out.footprint.insert(out.footprint.end(), {v.x, v.y, v.z});
    }
    in.obstacles.push_back(std::move(out));
}

}  // namespace

NavMeshInput CollectNavGeometry(const Engine& engine, const NavBuildSettings& settings) {
    NavMeshInput input;
    for (NavWalkable* w : engine.FindObjectsOfType<NavWalkable>())
        if (w->IsActiveAndEnabled())
            AddWalkable(w->Node(), w->size, w->center, w->shape == NavWalkable::Shape::Box, input);
    const int floorLayer = Layers::NameToLayer("Floor");
    for (BoxCollider* b : engine.FindObjectsOfType<BoxCollider>())
        if (floorLayer >= 0 && b->IsActiveAndEnabled() && !b->IsTrigger() && b->Node().Layer() == floorLayer)
            AddWalkable(b->Node(), b->Size(), b->Center(), true, input);
    for (NavObstacle* o : engine.FindObjectsOfType<NavObstacle>())
        if (o->IsActiveAndEnabled()) AddObstacle(*o, settings.cellHeight, input);
    return input;
}

}  // namespace platform

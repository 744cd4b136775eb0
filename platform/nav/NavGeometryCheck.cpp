/*
 * Decides whether scene surfaces and obstacles can go into a navigation mesh, answering with an
 * empty string or a sentence about the problem. The checks of single pieces move local corners to
 * world space first, so the node's position, rotation and scale count. CheckNavGeometry walks a
 * node tree, runs these checks and widens common bounds by the surfaces that passed; the grid
 * check then runs once on those bounds.
 */
#include "platform/nav/NavGeometryCheck.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <sstream>

#include "platform/core/SceneNode.h"
#include "platform/nav/NavShapes.h"
#include "platform/physics/ColliderShapes.h"
#include "platform/physics/Layers.h"

namespace platform {

namespace {

std::string Text(Vec3 v) {
    std::ostringstream out;
    out << "[" << v.x << ", " << v.y << ", " << v.z << "]";
    return out.str();
}

// The limit holds per axis and includes its end: (5000, 0, -5000) passes although it lies about
// 7071 m from the origin.
bool Usable(Vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z) && std::fabs(v.x) <= kMaxNavCoordinate &&
           std::fabs(v.y) <= kMaxNavCoordinate && std::fabs(v.z) <= kMaxNavCoordinate;
}

// The rectangle's corners in world space, in the order NavSceneGeometry uses.
std::array<Vec3, 4> WalkableCorners(const SceneNode& node, Vec3 size, Vec3 center, bool box) {
    const Vec3 h = size * 0.5f;
    // A box is walked on at its top face, so center.y 0 and size.y 1 give 0.5; a plane ignores
    // size.y.
    const float y = box ? center.y + h.y : center.y;
    return {node.TransformPoint({center.x - h.x, y, center.z - h.z}), node.TransformPoint({center.x - h.x, y, center.z + h.z}),
            node.TransformPoint({center.x + h.x, y, center.z + h.z}), node.TransformPoint({center.x + h.x, y, center.z - h.z})};
}

std::string Placement(const SceneNode& node, Vec3 size) {
    return "size " + Text(size) + " at world position " + Text(node.Position()) + " with scale " + Text(node.LossyScale());
}

void Extend(Vec3 p, Vec3& lo, Vec3& hi) {
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
}

}  // namespace

std::string NavWalkableProblem(const SceneNode& node, Vec3 size, Vec3 center, bool box) {
    const std::array<Vec3, 4> c = WalkableCorners(node, size, center, box);
    for (const Vec3& v : c)
        if (!Usable(v))
            return "walkable surface out of range (" + Placement(node, size) + "): its corners must be finite and within " +
                   std::to_string(static_cast<int>(kMaxNavCoordinate)) + " m of the origin";
    // Two edges leave corner 0, so the length of their cross product is the area: edges of 2 m and
    // 3 m at right angles give 6. A vertical surface has area too and passes here.
    const Vec3 cross = Vec3::Cross(c[1] - c[0], c[3] - c[0]);
    if (!(cross.Magnitude() >= kMinNavWalkableArea))
        return "walkable surface without area (" + Placement(node, size) + "): its size and scale must not be zero";
    return "";
}

std::string NavObstacleProblem(const SceneNode& node, Vec3 size, Vec3 center) {
    const Vec3 h = size * 0.5f;
    for (int i = 0; i < 8; ++i) {
        // The low three bits of i pick the side on x, y and z: i = 5 (binary 101) is +x, -y, +z.
        const Vec3 local{center.x + ((i & 1) ? h.x : -h.x), center.y + ((i & 2) ? h.y : -h.y), center.z + ((i & 4) ? h.z : -h.z)};
        if (!Usable(node.TransformPoint(local)))
            return "obstacle out of range (" + Placement(node, size) + "): its corners must be finite and within " +
                   std::to_string(static_cast<int>(kMaxNavCoordinate)) + " m of the origin";
    }
    return "";
}

std::string NavGridProblem(Vec3 lo, Vec3 hi, const NavBuildSettings& settings) {
    // Height plays no part, since the limit counts columns. A 10 m span with 0.3 m cells gives 34
    // + 1 = 35. A cell size of zero makes the quotient infinite or NaN, which the finite test
    // below refuses.
    const double width = std::ceil((static_cast<double>(hi.x) - lo.x) / settings.cellSize) + 1;
    const double depth = std::ceil((static_cast<double>(hi.z) - lo.z) / settings.cellSize) + 1;
    if (!std::isfinite(width) || !std::isfinite(depth) || width * depth > static_cast<double>(kMaxNavGridCells)) {
        std::ostringstream out;
        out << "the walkable surfaces span " << (hi.x - lo.x) << " m by " << (hi.z - lo.z)
            << " m, more than one navigation mesh covers (" << kMaxNavGridCells << " cells of " << settings.cellSize
            << " m)";
        return out.str();
    }
    return "";
}

std::vector<NavGeometryIssue> CheckNavGeometry(const SceneNode& root, const NavBuildSettings& settings) {
    std::vector<NavGeometryIssue> issues;
    const int floorLayer = Layers::NameToLayer("Floor");
    // The bounds start inside out, so the first corner passed to Extend sets both ends.
    Vec3 lo{std::numeric_limits<float>::max(), std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
    Vec3 hi{std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest()};
    bool anyWalkable = false;
    auto walkable = [&](const SceneNode& node, const Component& component, Vec3 size, Vec3 center, bool box) {
        std::string problem = NavWalkableProblem(node, size, center, box);
        if (!problem.empty()) {
            // A refused surface leaves the bounds alone, so one stray piece does not also cause a
            // grid problem for the whole tree.
            issues.push_back({&node, &component, std::move(problem)});
            return;
        }
        for (const Vec3& v : WalkableCorners(node, size, center, box)) Extend(v, lo, hi);
        anyWalkable = true;
    };
    // The lambda receives itself as an argument in order to recurse, and needs the written return
    // type because it calls itself before one could be deduced.
    auto visit = [&](auto& self, const SceneNode& node) -> void {
        for (const auto& component : node.Components()) {
            if (auto* w = dynamic_cast<const NavWalkable*>(component.get())) {
                walkable(node, *w, w->size, w->center, w->shape == NavWalkable::Shape::Box);
            } else if (auto* b = dynamic_cast<const BoxCollider*>(component.get())) {
                if (floorLayer >= 0 && !b->IsTrigger() && node.Layer() == floorLayer) walkable(node, *b, b->Size(), b->Center(), true);
            } else if (auto* o = dynamic_cast<const NavObstacle*>(component.get())) {
                std::string problem = NavObstacleProblem(node, o->size, o->center);
                if (!problem.empty()) issues.push_back({&node, o, std::move(problem)});
            }
        }
        for (size_t i = 0; i < node.ChildCount(); ++i) self(self, *node.GetChild(i));
    };
    visit(visit, root);
    // With no accepted surface the bounds are still inside out: both extents would be hugely
    // negative, their product hugely positive, and an empty tree would be reported as too large.
    if (anyWalkable) {
        std::string problem = NavGridProblem(lo, hi, settings);
        if (!problem.empty()) issues.push_back({&root, nullptr, std::move(problem)});
    }
    return issues;
}

}  // namespace platform

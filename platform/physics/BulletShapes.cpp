/*
 * Turns a collider description into a Bullet collision shape with the node's scale baked into its
 * dimensions. The collider's kind selects the shape, and for meshes the convex flag chooses
 * between a hull and a triangle mesh. The caller gets a raw pointer, while the shape and any
 * triangle data it refers to are owned by the ShapeSet, which must therefore outlive every use of
 * the shape.
 */
#include "platform/physics/detail/BulletShapes.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/ColliderShapes.h"

namespace platform {

namespace {

Vec3 Abs(Vec3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }
float MaxAxis(Vec3 v) { return std::max({v.x, v.y, v.z}); }

}  // namespace

btCollisionShape* BuildColliderShape(const Collider& collider, Vec3 scale, bool convex, ShapeSet& set) {
    // A mirrored node has negative scale factors, but extents and radii must be positive.
    scale = Abs(scale);
    std::unique_ptr<btCollisionShape> shape;
    switch (collider.Kind()) {
        case ColliderKind::Box: {
            Vec3 half = Vec3::Scale(static_cast<const BoxCollider&>(collider).Size(), scale) * 0.5f;
            // A flat box still needs a little thickness for Bullet's margins.
            half = {std::max(half.x, 1e-3f), std::max(half.y, 1e-3f), std::max(half.z, 1e-3f)};
            shape = std::make_unique<btBoxShape>(ToBt(half));
            break;
        }
        case ColliderKind::Sphere: {
            // A Bullet sphere cannot be stretched, so the largest axis decides: radius 0.5 under
            // scale (1, 3, 2) gives 1.5.
            float r = static_cast<const SphereCollider&>(collider).Radius() * MaxAxis(scale);
            shape = std::make_unique<btSphereShape>(std::max(r, 1e-4f));
            break;
        }
        case ColliderKind::Capsule: {
            const auto& c = static_cast<const CapsuleCollider&>(collider);
            int axis = c.Direction();
            float along = scale[axis];
            float across = std::max(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
            float r = std::max(c.Radius() * across, 1e-4f);
            // Height includes both round caps, whereas Bullet wants only the part between them.
            // Radius 0.5 and height 2 along Y under scale (1, 2, 1) give r = 0.5 and 4 - 1 = 3. A
            // capsule shorter than its two caps is clamped to 0, leaving a sphere.
            float cylinder = std::max(c.Height() * along - 2 * r, 0.0f);
            if (axis == 0) shape = std::make_unique<btCapsuleShapeX>(r, cylinder);
            else if (axis == 2) shape = std::make_unique<btCapsuleShapeZ>(r, cylinder);
            else shape = std::make_unique<btCapsuleShape>(r, cylinder);
            break;
        }
        case ColliderKind::Mesh: {
            const auto& tris = static_cast<const MeshCollider&>(collider).Triangles();
            if (tris.empty()) {
                shape = std::make_unique<btEmptyShape>();
            } else if (convex) {
                auto hull = std::make_unique<btConvexHullShape>();
                // Passing false skips the bounds update for each point, so recalcLocalAabb must
                // follow the loop.
                for (Vec3 v : tris) hull->addPoint(ToBt(Vec3::Scale(v, scale)), false);
                hull->recalcLocalAabb();
                shape = std::move(hull);
            } else {
                auto mesh = std::make_unique<btTriangleMesh>();
                for (size_t i = 0; i + 2 < tris.size(); i += 3)
                    mesh->addTriangle(ToBt(Vec3::Scale(tris[i], scale)), ToBt(Vec3::Scale(tris[i + 1], scale)),
                                      ToBt(Vec3::Scale(tris[i + 2], scale)));
                shape = std::make_unique<btBvhTriangleMeshShape>(mesh.get(), true);
                // The BVH shape keeps only a pointer to the triangle data, so the set has to hold
                // the mesh as well.
                set.meshes.push_back(std::move(mesh));
            }
            break;
        }
    }
    // Read before the move, which leaves the local pointer null.
    btCollisionShape* raw = shape.get();
    set.shapes.push_back(std::move(shape));
    return raw;
}

}  // namespace platform

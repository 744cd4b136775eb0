#pragma once
// Internal to the physics module: builds Bullet shapes for collider components and converts
// between engine and Bullet math types.
#include <memory>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "platform/math/Quat.h"
#include "platform/math/Vector.h"

namespace platform {

class Collider;

inline btVector3 ToBt(Vec3 v) { return {v.x, v.y, v.z}; }
inline btQuaternion ToBt(Quat q) { return {q.x, q.y, q.z, q.w}; }
inline Vec3 FromBt(const btVector3& v) { return {float(v.x()), float(v.y()), float(v.z())}; }
inline Quat FromBt(const btQuaternion& q) { return {float(q.x()), float(q.y()), float(q.z()), float(q.w())}; }

// Everything one built shape owns. `root` is the shape to give a collision object.
struct ShapeSet {
    btCollisionShape* root = nullptr;
    bool compound = false;  // root is a compound whose child i is parts[i]
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btTriangleMesh>> meshes;
};

// One collider's shape with the given scale; `convex` asks for a convex stand-in for meshes.
// Returns the shape (owned by `set`) without the collider's center offset.
btCollisionShape* BuildColliderShape(const Collider& collider, Vec3 scale, bool convex, ShapeSet& set);

}  // namespace platform

/*
 * Ties an occupant to a grid cell and decides whether the cell's node lies inside a collider,
 * using only the direction to the closest surface point. A positive answer stays in
 * `isCollidedWithSomething`, so later calls return it without testing again.
 */
#include "sensing/grid/InnerCell.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/Rigidbody.h"

namespace sensing {

using platform::Vec3;

void InnerCell::PutObjectInside(platform::SceneNode* obj, bool _makeChild) {
    // A null `obj` simply empties the cell; any previous occupant is replaced but keeps its
    // parent.
    innerObj = obj;
    if (_makeChild && obj && cellObj) obj->SetParent(cellObj.Get());
}

bool InnerCell::GetIsCollidedWithColliders(const std::vector<platform::Collider*>& colliders) {
    if (isCollidedWithSomething) return true;
    platform::SceneNode* node = cellObj.Get();
    if (!node) return false;
    for (platform::Collider* collider : colliders) {
        if (!collider) continue;
        Vec3 p = node->Position();
        Vec3 q = collider->ClosestPoint(p);
        Vec3 centre;
        if (platform::Rigidbody* body = collider->AttachedRigidbody())
            centre = body->WorldCenterOfMass();
        else
            centre = collider->Node().Position() + collider->Node().Rotation() * collider->Center();
        Vec3 a = q - p, b = q - centre;
        float lengths = a.Magnitude() * b.Magnitude();
        // Zero length means the point coincides with the closest point or the centre: a hit, and
        // no angle could be computed.
        if (lengths < 1e-15f) {
            isCollidedWithSomething = true;
            continue;
        }
        // With the centre at 0 and the surface at 2, a point at 1 gives 0 degrees (inside), one at
        // 3 gives 180 (outside). The clamp keeps rounding from pushing acos out of its domain.
        float angle = std::acos(std::clamp(Vec3::Dot(a, b) / lengths, -1.0f, 1.0f)) / platform::kDeg2Rad;
        if (angle < 90.0f) isCollidedWithSomething = true;
    }
    return isCollidedWithSomething;
}

bool InnerCell::GetIsCollidedWithTrans(platform::SceneNode*) {
    if (!cellObj) return false;
    isCollidedWithSomething = true;
    return true;
}

}  // namespace sensing

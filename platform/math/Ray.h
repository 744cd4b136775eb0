#pragma once
// A half-line in world space: an origin and a unit direction.
#include "platform/math/Vector.h"

namespace platform {

struct Ray {
    Vec3 origin{};
    Vec3 direction{0, 0, 1};  // unit length when made through Ray::Make

    // Normalises `direction`; a (near) zero direction stays zero.
    static Ray Make(Vec3 origin, Vec3 direction) { return {origin, direction.Normalized()}; }
    Vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace platform

#pragma once
// The result of one ray of a vision fan, and the pair of points that brackets an edge between two
// rays. Angles are global degrees about the vertical axis, clockwise from above, 0 along +z.
#include "platform/math/Vector.h"

namespace sensing {

struct ViewCastInfo {
    bool Hit = false;
    platform::Vec3 Point{};  // world position: the hit point, or the end of the ray
    float Distance = 0;
    float Angle = 0;
};

struct EdgeInfo {
    platform::Vec3 PointA{};
    platform::Vec3 PointB{};
};

}  // namespace sensing

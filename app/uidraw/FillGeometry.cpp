#include "app/uidraw/FillGeometry.h"

#include <algorithm>
#include <cmath>

namespace app::uidraw {

namespace {

using platform::Vec2;

constexpr float kDegToRad = 3.14159265f / 180.0f;

// Where a ray from `pivot` (inside or on the unit rect) at `deg` leaves the rect. In y-down
// coordinates a growing angle turns clockwise on screen.
Vec2 Boundary(Vec2 pivot, float deg) {
    Vec2 d{std::cos(deg * kDegToRad), std::sin(deg * kDegToRad)};
    float t = 1e9f;
    if (d.x > 1e-6f) t = std::min(t, (1 - pivot.x) / d.x);
    if (d.x < -1e-6f) t = std::min(t, -pivot.x / d.x);
    if (d.y > 1e-6f) t = std::min(t, (1 - pivot.y) / d.y);
    if (d.y < -1e-6f) t = std::min(t, -pivot.y / d.y);
    if (t > 1e8f) t = 0;
    return {std::clamp(pivot.x + d.x * t, 0.0f, 1.0f), std::clamp(pivot.y + d.y * t, 0.0f, 1.0f)};
}

}  // namespace

platform::Vec4 LinearFillRect(platform::FillMethod method, int origin, float amount) {
    float a = std::clamp(amount, 0.0f, 1.0f);
    if (method == platform::FillMethod::Vertical) {
        // Origin 0 fills up from the bottom.
        return origin == 1 ? platform::Vec4{0, 0, 1, a} : platform::Vec4{0, 1 - a, 1, a};
    }
    return origin == 1 ? platform::Vec4{1 - a, 0, a, 1} : platform::Vec4{0, 0, a, 1};
}

std::vector<Vec2> RadialFillFan(platform::FillMethod method, int origin, bool clockwise, float amount) {
    float a = std::clamp(amount, 0.0f, 1.0f);
    if (a <= 0) return {};
    int o = ((origin % 4) + 4) % 4;
    Vec2 pivot{0.5f, 0.5f};
    float start = 0, span = 360;
    switch (method) {
        case platform::FillMethod::Radial90: {
            const Vec2 corners[4] = {{0, 1}, {0, 0}, {1, 0}, {1, 1}};
            const float starts[4] = {270, 0, 90, 180};  // clockwise start: along one edge into the rect
            pivot = corners[o];
            start = starts[o];
            span = 90;
            break;
        }
        case platform::FillMethod::Radial180: {
            const Vec2 middles[4] = {{0.5f, 1}, {0, 0.5f}, {0.5f, 0}, {1, 0.5f}};
            const float starts[4] = {180, 270, 0, 90};
            pivot = middles[o];
            start = starts[o];
            span = 180;
            break;
        }
        default: {
            const float starts[4] = {90, 0, 270, 180};  // bottom, right, top, left
            start = starts[o];
            span = 360;
            break;
        }
    }
    // Counter-clockwise fills start from the other end of the same range (the full circle from the same place).
    float sweep = span * a;
    float from = clockwise ? start : (span < 360 ? start + span : start);
    float dir = clockwise ? 1.0f : -1.0f;

    std::vector<float> angles{from};
    const Vec2 rectCorners[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (Vec2 c : rectCorners) {
        Vec2 v = c - pivot;
        if (v.SqrMagnitude() < 1e-8f) continue;
        float deg = std::atan2(v.y, v.x) / kDegToRad;
        // Distance of the corner along the sweep direction from the start, in [0, 360).
        float along = std::fmod((deg - from) * dir + 720.0f, 360.0f);
        if (along > 1e-4f && along < sweep - 1e-4f) angles.push_back(from + dir * along);
    }
    angles.push_back(from + dir * sweep);
    std::sort(angles.begin() + 1, angles.end() - 1, [dir](float x, float y) { return x * dir < y * dir; });

    std::vector<Vec2> fan{pivot};
    for (float deg : angles) fan.push_back(Boundary(pivot, deg));
    return fan;
}

}  // namespace app::uidraw

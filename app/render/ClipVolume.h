#pragma once
// The six planes of a view-projection's clip volume in world space (Gribb and Hartmann's
// extraction: each plane is the fourth row of the matrix plus or minus one of the others, GL's
// clip depth running from -w to w). The passes test each item's bounding sphere against it, so a
// mesh behind the camera or past the shadow box costs the driver nothing: a software driver
// shades and clips every vertex it is handed on the thread that draws.
// Header-only: pure math, shared by the renderer and its tests.
#include <cmath>

#include "app/render/Matrix4.h"
#include "platform/math/Vector.h"

namespace app::render {

class ClipVolume {
public:
    explicit ClipVolume(const Matrix4& viewProjection) {
        for (int p = 0; p < 6; ++p) {
            const int row = p / 2;
            const float sign = p % 2 == 0 ? 1.0f : -1.0f;
            float a = viewProjection.At(3, 0) + sign * viewProjection.At(row, 0);
            float b = viewProjection.At(3, 1) + sign * viewProjection.At(row, 1);
            float c = viewProjection.At(3, 2) + sign * viewProjection.At(row, 2);
            float d = viewProjection.At(3, 3) + sign * viewProjection.At(row, 3);
            float length = std::sqrt(a * a + b * b + c * c);
            float inv = length > 1e-12f ? 1.0f / length : 0.0f;
            planes_[p] = {a * inv, b * inv, c * inv, d * inv};
        }
    }

    // Whether a sphere may reach the volume; a negative radius stands for "unknown": always.
    bool MayHold(platform::Vec3 center, float radius) const {
        if (radius < 0) return true;
        for (const Plane& p : planes_)
            if (p.a * center.x + p.b * center.y + p.c * center.z + p.d < -radius) return false;
        return true;
    }

private:
    struct Plane {
        float a, b, c, d;  // a x + b y + c z + d >= 0 inside, (a, b, c) of unit length
    };
    Plane planes_[6];
};

}  // namespace app::render

#pragma once
// A 4 x 4 matrix for the GL renderer, column-major as GL takes it (m[column * 4 + row]).
// The engine's world is left-handed (x right, y up, z forward); ViewFromCamera turns camera space
// into GL's right-handed eye space, so nothing else needs to care about handedness.
#include <cmath>

#include "platform/math/Quat.h"
#include "platform/math/Vector.h"

namespace app::render {

struct Matrix4 {
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    float& At(int row, int column) { return m[column * 4 + row]; }
    float At(int row, int column) const { return m[column * 4 + row]; }

    Matrix4 operator*(const Matrix4& o) const {
        Matrix4 r;
        for (int c = 0; c < 4; ++c)
            for (int row = 0; row < 4; ++row) {
                float s = 0;
                for (int k = 0; k < 4; ++k) s += At(row, k) * o.At(k, c);
                r.At(row, c) = s;
            }
        return r;
    }

    platform::Vec3 TransformPoint(platform::Vec3 p) const {
        return {At(0, 0) * p.x + At(0, 1) * p.y + At(0, 2) * p.z + At(0, 3),
                At(1, 0) * p.x + At(1, 1) * p.y + At(1, 2) * p.z + At(1, 3),
                At(2, 0) * p.x + At(2, 1) * p.y + At(2, 2) * p.z + At(2, 3)};
    }

    // The point `p` (w = 1) through the whole matrix: clip coordinates from a projection.
    platform::Vec4 TransformHomogeneous(platform::Vec3 p) const {
        const platform::Vec3 xyz = TransformPoint(p);
        return {xyz.x, xyz.y, xyz.z, At(3, 0) * p.x + At(3, 1) * p.y + At(3, 2) * p.z + At(3, 3)};
    }

    static Matrix4 Translation(platform::Vec3 t) {
        Matrix4 r;
        r.At(0, 3) = t.x;
        r.At(1, 3) = t.y;
        r.At(2, 3) = t.z;
        return r;
    }
    static Matrix4 Scale(platform::Vec3 s) {
        Matrix4 r;
        r.At(0, 0) = s.x;
        r.At(1, 1) = s.y;
        r.At(2, 2) = s.z;
        return r;
    }
    static Matrix4 Rotation(platform::Quat q) {
        Matrix4 r;
        platform::Vec3 axes[3] = {q * platform::Vec3{1, 0, 0}, q * platform::Vec3{0, 1, 0}, q * platform::Vec3{0, 0, 1}};
        for (int c = 0; c < 3; ++c) {
            r.At(0, c) = axes[c].x;
            r.At(1, c) = axes[c].y;
            r.At(2, c) = axes[c].z;
        }
        return r;
    }
    // Translation * rotation * scale.
    static Matrix4 TRS(platform::Vec3 t, platform::Quat q, platform::Vec3 s) { return Translation(t) * Rotation(q) * Scale(s); }

    // World to GL eye space for a camera at `position` looking along its rotated +z.
    static Matrix4 ViewFromCamera(platform::Vec3 position, platform::Quat rotation) {
        // Camera space = R^-1 (world - position); eye space flips z so the camera looks down -z.
        Matrix4 flip = Scale({1, 1, -1});
        return flip * Rotation(rotation.Inverse()) * Translation(-position);
    }
    // GL perspective projection; fovY in degrees.
    static Matrix4 Perspective(float fovYDeg, float aspect, float nearPlane, float farPlane) {
        Matrix4 r;
        float f = 1.0f / std::tan(fovYDeg * 0.5f * 3.14159265f / 180.0f);
        r.At(0, 0) = f / aspect;
        r.At(1, 1) = f;
        r.At(2, 2) = (farPlane + nearPlane) / (nearPlane - farPlane);
        r.At(2, 3) = 2 * farPlane * nearPlane / (nearPlane - farPlane);
        r.At(3, 2) = -1;
        r.At(3, 3) = 0;
        return r;
    }
};

}  // namespace app::render

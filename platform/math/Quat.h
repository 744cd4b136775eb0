#pragma once
// Rotations. Euler angles are degrees applied in the order z, then x, then y
// (q = yaw(y) * pitch(x) * roll(z)); positive angles turn clockwise looking along the axis
// in this left-handed frame, so a yaw of a maps +z to (sin a, 0, cos a).
#include "platform/math/Vector.h"

namespace platform {

struct Quat {
    float x = 0, y = 0, z = 0, w = 1;
    constexpr Quat() = default;
    constexpr Quat(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    static constexpr Quat Identity() { return {}; }

    static Quat Euler(float xDeg, float yDeg, float zDeg);
    static Quat Euler(Vec3 deg) { return Euler(deg.x, deg.y, deg.z); }
    static Quat AngleAxis(float deg, Vec3 axis);
    // Rotation whose +z points along `forward` and whose +y is as close to `up` as possible.
    // A zero forward gives the identity.
    static Quat LookRotation(Vec3 forward, Vec3 up = Vec3::Up());
    static Quat FromToRotation(Vec3 from, Vec3 to);
    static Quat Slerp(Quat a, Quat b, float t);       // t clamped to [0, 1]
    static Quat Lerp(Quat a, Quat b, float t);
    static Quat RotateTowards(Quat from, Quat to, float maxDegrees);
    static float Angle(Quat a, Quat b);                // degrees
    static float Dot(Quat a, Quat b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }

    Vec3 EulerAngles() const;                           // each in [0, 360)
    Quat Inverse() const { return {-x, -y, -z, w}; }   // unit quaternions
    Quat Normalized() const;
    Quat operator*(Quat o) const;
    Vec3 operator*(Vec3 v) const;
    bool operator==(Quat o) const;                      // same rotation (q and -q are equal)
};

}  // namespace platform

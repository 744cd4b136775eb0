/*
 * Small value types for positions, directions and grid coordinates, passed and returned by value.
 * Simple arithmetic is inline here, while interpolation, projection and rotation are defined in
 * Math.cpp. Float types compare with a tolerance and integer types compare exactly. Most
 * operations build on the squared length, so a root is taken only where a real length is needed.
 */
#pragma once
// Vectors of the engine. The world is y up, left-handed, +z forward.
// Two vectors count as equal when the squared length of their difference is below
// kEqualityEpsilonSq; Normalized() yields the zero vector at or below kNormalizeEpsilon.
#include <cmath>
#include <cstdint>

namespace platform {

// A squared distance: vectors closer than about 0.00001 units are equal. Compare it with
// SqrMagnitude(), not with Magnitude().
inline constexpr float kEqualityEpsilonSq = 9.9999994e-11f;
// A plain length, unlike the squared tolerance above.
inline constexpr float kNormalizeEpsilon = 0.00001f;
inline constexpr float kPi = 3.14159265358979f;
inline constexpr float kDeg2Rad = kPi / 180.0f;
inline constexpr float kRad2Deg = 180.0f / kPi;

struct Vec2 {
    float x = 0, y = 0;
    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    // Zero is not checked here; a float division by zero yields infinity or NaN, so test the
    // divisor first, as Normalized() does.
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    Vec2& operator+=(Vec2 o) { x += o.x; y += o.y; return *this; }
    Vec2& operator-=(Vec2 o) { x -= o.x; y -= o.y; return *this; }
    float SqrMagnitude() const { return x * x + y * y; }
    float Magnitude() const { return std::sqrt(SqrMagnitude()); }
    // Short vectors become zero rather than a direction made of rounding noise, so callers can
    // detect them by testing the result for zero.
    Vec2 Normalized() const { float m = Magnitude(); return m > kNormalizeEpsilon ? *this / m : Vec2{}; }
    static float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
    static float Distance(Vec2 a, Vec2 b) { return (a - b).Magnitude(); }
    static Vec2 Lerp(Vec2 a, Vec2 b, float t);
    // Tolerant equality is not transitive: a can equal b and b equal c while a differs from c.
    // That makes it unsuitable for hashing or as a key. A NaN component makes the vectors unequal.
    bool operator==(Vec2 o) const { return (*this - o).SqrMagnitude() < kEqualityEpsilonSq; }
};
inline constexpr Vec2 operator*(float s, Vec2 v) { return v * s; }

struct Vec3 {
    float x = 0, y = 0, z = 0;
    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
    static constexpr Vec3 Zero() { return {0, 0, 0}; }
    static constexpr Vec3 One() { return {1, 1, 1}; }
    static constexpr Vec3 Up() { return {0, 1, 0}; }
    static constexpr Vec3 Down() { return {0, -1, 0}; }
    static constexpr Vec3 Forward() { return {0, 0, 1}; }
    static constexpr Vec3 Back() { return {0, 0, -1}; }
    static constexpr Vec3 Right() { return {1, 0, 0}; }
    static constexpr Vec3 Left() { return {-1, 0, 0}; }

    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator-() const { return {-x, -y, -z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vec3& operator+=(Vec3 o) { x += o.x; y += o.y; z += o.z; return *this; }
    Vec3& operator-=(Vec3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
    Vec3& operator*=(float s) { x *= s; y *= s; z *= s; return *this; }
    Vec3& operator/=(float s) { x /= s; y /= s; z /= s; return *this; }
    bool operator==(Vec3 o) const { return (*this - o).SqrMagnitude() < kEqualityEpsilonSq; }
    // Index 0 is x and 1 is y; every other index, even one out of range, reads z.
    float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }
    // Returns a reference for writing, with the same fallback: an index out of range writes z.
    float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : z); }

    float SqrMagnitude() const { return x * x + y * y + z * z; }
    float Magnitude() const { return std::sqrt(SqrMagnitude()); }
    // The result has length 1 or is exactly zero, so LookRotation and AngleAxis can test its
    // squared length against 0.
    Vec3 Normalized() const { float m = Magnitude(); return m > kNormalizeEpsilon ? *this / m : Vec3{}; }

    static float Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // The order of arguments sets the sign: Right x Up is Forward, and Up x Right is Back. The
    // length is |a| |b| sin(angle), so parallel vectors give zero.
    static Vec3 Cross(Vec3 a, Vec3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
    static Vec3 Scale(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static float Distance(Vec3 a, Vec3 b) { return (a - b).Magnitude(); }
    static Vec3 Lerp(Vec3 a, Vec3 b, float t);          // t clamped to [0, 1]
    // Values of t outside [0, 1] extrapolate: from x = 0 to x = 10, t = 1.5 gives 15.
    static Vec3 LerpUnclamped(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
    // Returns `target` itself once it is within maxDelta, so repeated steps end exactly there
    // without overshooting.
    static Vec3 MoveTowards(Vec3 current, Vec3 target, float maxDelta);
    // Rotates `current` towards `target` by at most maxRadians and changes its length by at most maxMagnitudeDelta.
    static Vec3 RotateTowards(Vec3 current, Vec3 target, float maxRadians, float maxMagnitudeDelta);
    // Clamps t to [0, 1]. If either vector is near zero length it has no direction, and the result
    // is a straight LerpUnclamped.
    static Vec3 Slerp(Vec3 a, Vec3 b, float t);
    static float Angle(Vec3 from, Vec3 to);             // unsigned, degrees
    // Positive when Cross(from, to) points to the same side as `axis`. Only the side of the axis
    // matters, not its length.
    static float SignedAngle(Vec3 from, Vec3 to, Vec3 axis);  // degrees
    // The normal need not be unit length; a near-zero one gives the zero vector.
    static Vec3 Project(Vec3 v, Vec3 onNormal);
    static Vec3 ProjectOnPlane(Vec3 v, Vec3 planeNormal);
    // Works per component, so the result may equal neither input: (1, 5, 0) and (3, 2, 0) give (1,
    // 2, 0). fmin ignores a NaN when the other value is a number.
    static Vec3 Min(Vec3 a, Vec3 b) { return {std::fmin(a.x, b.x), std::fmin(a.y, b.y), std::fmin(a.z, b.z)}; }
    static Vec3 Max(Vec3 a, Vec3 b) { return {std::fmax(a.x, b.x), std::fmax(a.y, b.y), std::fmax(a.z, b.z)}; }
    static Vec3 ClampMagnitude(Vec3 v, float maxLength);

    // Horizontal-plane helpers (the ground is the x-z plane).
    Vec3 Flat() const { return {x, 0, z}; }
    // Height is dropped before measuring: (0, 5, 0) and (3, -2, 4) are 5 apart.
    static float FlatDistance(Vec3 a, Vec3 b) { return (a - b).Flat().Magnitude(); }
};
inline constexpr Vec3 operator*(float s, Vec3 v) { return v * s; }

struct Vec4 {
    float x = 0, y = 0, z = 0, w = 0;
    constexpr Vec4() = default;
    constexpr Vec4(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    constexpr Vec4 operator+(Vec4 o) const { return {x + o.x, y + o.y, z + o.z, w + o.w}; }
    constexpr Vec4 operator-(Vec4 o) const { return {x - o.x, y - o.y, z - o.z, w - o.w}; }
    constexpr Vec4 operator*(float s) const { return {x * s, y * s, z * s, w * s}; }
    float SqrMagnitude() const { return x * x + y * y + z * z + w * w; }
    // All four components count, w included, under the same squared tolerance as the smaller
    // vectors.
    bool operator==(Vec4 o) const { return (*this - o).SqrMagnitude() < kEqualityEpsilonSq; }
};

// Equality is exact on each component, unlike the float vectors. Sums must stay within int32_t,
// since signed overflow is undefined.
struct Vec2i {
    int32_t x = 0, y = 0;
    constexpr Vec2i operator+(Vec2i o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2i operator-(Vec2i o) const { return {x - o.x, y - o.y}; }
    constexpr bool operator==(const Vec2i&) const = default;
};

struct Vec3i {
    int32_t x = 0, y = 0, z = 0;
    constexpr Vec3i operator+(Vec3i o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3i operator-(Vec3i o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr bool operator==(const Vec3i&) const = default;
};

}  // namespace platform

/*
 * Implements the longer vector, quaternion and colour operations. Turning a vector runs through
 * the quaternions: Vec3::RotateTowards calls Vec3::Slerp, which builds a Quat::AngleAxis rotation
 * and applies it to a unit direction. LookRotation goes through a rotation matrix, while the other
 * builders work straight from an axis or a pair of directions. No function keeps state, and a zero
 * axis or direction gives a fixed fallback such as the identity.
 */
#include <cstdio>
#include <cstring>

#include "platform/math/Color.h"
#include "platform/math/Mathf.h"
#include "platform/math/Quat.h"

namespace platform {

Vec2 Vec2::Lerp(Vec2 a, Vec2 b, float t) { return a + (b - a) * mathf::Clamp01(t); }

Vec3 Vec3::Lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * mathf::Clamp01(t); }

Vec3 Vec3::MoveTowards(Vec3 current, Vec3 target, float maxDelta) {
    Vec3 d = target - current;
    float sq = d.SqrMagnitude();
    // The zero test guards the division below. A negative maxDelta skips the arrival test and
    // moves away: from x = 0 to x = 10, a step of 3 gives 3 and -3 gives -3.
    if (sq == 0 || (maxDelta >= 0 && sq <= maxDelta * maxDelta)) return target;
    return current + d / std::sqrt(sq) * maxDelta;
}

float Vec3::Angle(Vec3 from, Vec3 to) {
    float denom = std::sqrt(from.SqrMagnitude() * to.SqrMagnitude());
    if (denom < 1e-15f) return 0;
    // Rounding can push the cosine slightly past 1, where acos returns NaN, hence the clamp.
    return std::acos(mathf::Clamp(Dot(from, to) / denom, -1.0f, 1.0f)) * kRad2Deg;
}

float Vec3::SignedAngle(Vec3 from, Vec3 to, Vec3 axis) {
    float a = Angle(from, to);
    // The cross product gives the turning sense: about Up, Forward to Right is +90 and Right to
    // Forward is -90.
    return Dot(axis, Cross(from, to)) < 0 ? -a : a;
}

Vec3 Vec3::Project(Vec3 v, Vec3 n) {
    float sq = n.SqrMagnitude();
    // Dividing by the squared length lets n have any length: (2, 3, 0) on (0, 2, 0) gives 6 / 4 =
    // 1.5, so (0, 3, 0). A near-zero n gives zero, which makes ProjectOnPlane return v unchanged.
    return sq < 1e-15f ? Vec3{} : n * (Dot(v, n) / sq);
}

Vec3 Vec3::ProjectOnPlane(Vec3 v, Vec3 n) { return v - Project(v, n); }

Vec3 Vec3::ClampMagnitude(Vec3 v, float maxLength) {
    float sq = v.SqrMagnitude();
    return sq > maxLength * maxLength ? v / std::sqrt(sq) * maxLength : v;
}

// Direction and length are interpolated separately: halfway from (2, 0, 0) to (0, 4, 0) points at
// 45 degrees with length 3.
Vec3 Vec3::Slerp(Vec3 a, Vec3 b, float t) {
    t = mathf::Clamp01(t);
    float la = a.Magnitude(), lb = b.Magnitude();
    if (la < kNormalizeEpsilon || lb < kNormalizeEpsilon) return LerpUnclamped(a, b, t);
    Vec3 na = a / la, nb = b / lb;
    float angle = Angle(na, nb);
    Vec3 axis = Cross(na, nb);
    // Parallel vectors have no unique turning axis. The same direction needs only a length change;
    // opposite directions take a perpendicular axis, built from Right when na is almost vertical.
    if (axis.SqrMagnitude() < 1e-12f) {
        if (Dot(na, nb) > 0) return LerpUnclamped(a, b, t);
        axis = Cross(na, std::fabs(na.y) < 0.99f ? Vec3::Up() : Vec3::Right());
    }
    Vec3 dir = Quat::AngleAxis(angle * t, axis) * na;
    return dir * mathf::LerpUnclamped(la, lb, t);
}

Vec3 Vec3::RotateTowards(Vec3 current, Vec3 target, float maxRadians, float maxMagnitudeDelta) {
    float lc = current.Magnitude(), lt = target.Magnitude();
    if (lc < kNormalizeEpsilon || lt < kNormalizeEpsilon) return MoveTowards(current, target, maxMagnitudeDelta);
    // Angle returns degrees but maxRadians is in radians, so convert before forming the ratio.
    float angle = Angle(current, target) * kDeg2Rad;
    float len = mathf::MoveTowards(lc, lt, maxMagnitudeDelta);
    if (angle < 1e-6f) return target / lt * len;
    // With 90 degrees (1.571) to go and maxRadians 0.785, t is 0.5. A negative limit is clamped to
    // no turn inside Slerp.
    float t = std::min(1.0f, maxRadians / angle);
    return Slerp(current / lc, target / lt, t).Normalized() * len;
}

// ---- quaternions ----

Quat Quat::operator*(Quat o) const {
    // The right operand acts first: (a * b) * v equals a * (b * v).
    return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y + y * o.w + z * o.x - x * o.z,
            w * o.z + z * o.w + x * o.y - y * o.x, w * o.w - x * o.x - y * o.y - z * o.z};
}

Vec3 Quat::operator*(Vec3 v) const {
    Vec3 u{x, y, z};
    // Shortcut for q * v * inverse(q) with two cross products; it holds for unit quaternions only.
    Vec3 t = Vec3::Cross(u, v) * 2.0f;
    return v + t * w + Vec3::Cross(u, t);
}

// The absolute value makes q and -q match. Unit quaternions up to about 0.16 degrees apart compare
// equal.
bool Quat::operator==(Quat o) const { return std::fabs(Dot(*this, o)) > 1.0f - 1e-6f; }

Quat Quat::Normalized() const {
    float m = std::sqrt(x * x + y * y + z * z + w * w);
    return m < 1e-12f ? Identity() : Quat{x / m, y / m, z / m, w / m};
}

Quat Quat::AngleAxis(float deg, Vec3 axis) {
    Vec3 n = axis.Normalized();
    if (n.SqrMagnitude() == 0) return Identity();
    // A quaternion stores half the angle: 90 degrees about Up gives (0, 0.707, 0, 0.707).
    float h = deg * kDeg2Rad * 0.5f, s = std::sin(h);
    return {n.x * s, n.y * s, n.z * s, std::cos(h)};
}

Quat Quat::Euler(float xDeg, float yDeg, float zDeg) {
    return AngleAxis(yDeg, Vec3::Up()) * AngleAxis(xDeg, Vec3::Right()) * AngleAxis(zDeg, Vec3::Forward());
}

namespace {

Quat FromBasis(Vec3 r, Vec3 u, Vec3 f) {
    // Columns r, u, f of a rotation matrix.
    float m00 = r.x, m01 = u.x, m02 = f.x, m10 = r.y, m11 = u.y, m12 = f.y, m20 = r.z, m21 = u.z, m22 = f.z;
    float trace = m00 + m11 + m22;
    Quat q;
    // Each branch divides by four times the component it finds first, choosing one that is not
    // near zero. The identity has trace 3, so s = 4 and w = 1; a half turn about x has trace -1
    // and takes the next branch with x = 1.
    if (trace > 0) {
        float s = std::sqrt(trace + 1.0f) * 2;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        float s = std::sqrt(1.0f + m00 - m11 - m22) * 2;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        float s = std::sqrt(1.0f + m11 - m00 - m22) * 2;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        float s = std::sqrt(1.0f + m22 - m00 - m11) * 2;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q.Normalized();
}

float Wrap360(float deg) {
    float r = std::fmod(deg, 360.0f);
    if (r < 0) r += 360.0f;
    // Adding 360 to a tiny negative remainder can round to exactly 360, which must become 0 to
    // stay inside the range.
    return r >= 360.0f ? 0.0f : r;
}

}  // namespace

Quat Quat::LookRotation(Vec3 forward, Vec3 up) {
    Vec3 f = forward.Normalized();
    if (f.SqrMagnitude() == 0) return Identity();
    Vec3 r = Vec3::Cross(up, f);
    // When up is parallel to forward the cross product vanishes, so another reference is used;
    // looking straight up then keeps +x as right.
    if (r.SqrMagnitude() < 1e-12f) r = Vec3::Cross(std::fabs(f.y) < 0.99f ? Vec3::Up() : Vec3::Back(), f);
    r = r.Normalized();
    Vec3 u = Vec3::Cross(f, r);
    return FromBasis(r, u, f);
}

Quat Quat::FromToRotation(Vec3 from, Vec3 to) {
    Vec3 a = from.Normalized(), b = to.Normalized();
    if (a.SqrMagnitude() == 0 || b.SqrMagnitude() == 0) return Identity();
    float d = Vec3::Dot(a, b);
    // Near opposite directions both the cross product and 1 + d approach zero, so a half turn
    // about a perpendicular axis is used instead.
    if (d < -0.999999f) {
        Vec3 axis = Vec3::Cross(Vec3::Right(), a);
        if (axis.SqrMagnitude() < 1e-6f) axis = Vec3::Cross(Vec3::Up(), a);
        return AngleAxis(180.0f, axis);
    }
    Vec3 c = Vec3::Cross(a, b);
    // Normalising (cross, 1 + dot) halves the angle without trigonometry: at 90 degrees both parts
    // are 1 and become 0.707.
    return Quat{c.x, c.y, c.z, 1.0f + d}.Normalized();
}

Quat Quat::Lerp(Quat a, Quat b, float t) {
    t = mathf::Clamp01(t);
    // Negating b keeps the same rotation but makes the blend take the shorter way round.
    if (Dot(a, b) < 0) b = {-b.x, -b.y, -b.z, -b.w};
    return Quat{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t}.Normalized();
}

Quat Quat::Slerp(Quat a, Quat b, float t) {
    t = mathf::Clamp01(t);
    float d = Dot(a, b);
    if (d < 0) { b = {-b.x, -b.y, -b.z, -b.w}; d = -d; }
    // Close to 1, sin(theta) nears zero and the weights below lose precision; Lerp is nearly
    // identical there.
    if (d > 0.9995f) return Lerp(a, b, t);
    float theta = std::acos(mathf::Clamp(d, -1.0f, 1.0f));
    float sa = std::sin((1 - t) * theta) / std::sin(theta), sb = std::sin(t * theta) / std::sin(theta);
    return Quat{a.x * sa + b.x * sb, a.y * sa + b.y * sb, a.z * sa + b.z * sb, a.w * sa + b.w * sb}.Normalized();
}

float Quat::Angle(Quat a, Quat b) {
    float d = std::fabs(Dot(a, b));
    // Tiny angles snap to 0, which RotateTowards tests before dividing by the angle.
    return d > 1.0f - 1e-6f ? 0.0f : std::acos(std::min(d, 1.0f)) * 2.0f * kRad2Deg;
}

Quat Quat::RotateTowards(Quat from, Quat to, float maxDegrees) {
    float angle = Angle(from, to);
    if (angle == 0) return to;
    return Slerp(from, to, std::min(1.0f, maxDegrees / angle));
}

Vec3 Quat::EulerAngles() const {
    float m12 = 2 * (y * z - w * x);
    float sx = mathf::Clamp(-m12, -1.0f, 1.0f);
    float ex = std::asin(sx), ey, ez;
    // Within about 0.26 degrees of straight up or down, yaw and roll turn about the same axis, so
    // roll is set to 0 and yaw takes the whole turn.
    if (std::fabs(sx) < 0.99999f) {
        ey = std::atan2(2 * (x * z + w * y), 1 - 2 * (x * x + y * y));
        ez = std::atan2(2 * (x * y + w * z), 1 - 2 * (x * x + z * z));
    } else {
        ey = std::atan2(-(2 * (x * z - w * y)), 1 - 2 * (y * y + z * z));
        ez = 0;
    }
    return {Wrap360(ex * kRad2Deg), Wrap360(ey * kRad2Deg), Wrap360(ez * kRad2Deg)};
}

// ---- colours ----

Color Color::Lerp(Color a, Color b, float t) {
    t = mathf::Clamp01(t);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

bool Color::FromHex(const char* text, Color& out) {
    if (!text || text[0] != '#') return false;
    size_t n = std::strlen(text + 1);
    if (n != 6 && n != 8) return false;
    // Alpha starts at 255, so six digits give an opaque colour: "#FF8000" becomes (1, 0.502, 0,
    // 1). On failure `out` is left untouched.
    unsigned v[4] = {0, 0, 0, 255};
    for (size_t i = 0; i < n / 2; ++i) {
        unsigned byte = 0;
        for (int k = 0; k < 2; ++k) {
            char c = text[1 + i * 2 + k];
            unsigned d;
            if (c >= '0' && c <= '9') d = unsigned(c - '0');
            else if (c >= 'a' && c <= 'f') d = unsigned(c - 'a' + 10);
            else if (c >= 'A' && c <= 'F') d = unsigned(c - 'A' + 10);
            else return false;
            byte = byte * 16 + d;
        }
        v[i] = byte;
    }
    out = {v[0] / 255.0f, v[1] / 255.0f, v[2] / 255.0f, v[3] / 255.0f};
    return true;
}

}  // namespace platform

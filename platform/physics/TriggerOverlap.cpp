#include "platform/physics/detail/TriggerOverlap.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace platform {
namespace {

struct Segment {
    btVector3 p0, p1;
    btScalar radius;
};

// A capsule's inner segment or a sphere's center, with the radius around it.
std::optional<Segment> Rounded(const OverlapShape& s, const btTransform& t) {
    if (s.kind == OverlapShape::kSphere) return Segment{t.getOrigin(), t.getOrigin(), s.radius};
    if (s.kind == OverlapShape::kCapsule) {
        btVector3 half(0, 0, 0);
        half[s.upAxis] = s.halfHeight;
        return Segment{t * half, t * -half, s.radius};
    }
    return std::nullopt;
}

std::optional<Segment> Rounded(const btCollisionShape& s, const btTransform& t) {
    return Rounded(OverlapShape::Of(s), t);
}

// Squared distance between the point sets of two segments.
btScalar SegmentSegmentDistance2(const Segment& a, const Segment& b) {
    const btVector3 d1 = a.p1 - a.p0, d2 = b.p1 - b.p0, r = a.p0 - b.p0;
    const btScalar aa = d1.dot(d1), ee = d2.dot(d2), f = d2.dot(r);
    btScalar s = 0, t = 0;
    const btScalar eps = btScalar(1e-12);
    if (aa <= eps && ee <= eps) return r.length2();
    if (aa <= eps) {
        t = std::clamp(f / ee, btScalar(0), btScalar(1));
    } else {
        const btScalar c = d1.dot(r);
        if (ee <= eps) {
            s = std::clamp(-c / aa, btScalar(0), btScalar(1));
        } else {
            const btScalar bb = d1.dot(d2), denom = aa * ee - bb * bb;
            s = denom > 0 ? std::clamp((bb * f - c * ee) / denom, btScalar(0), btScalar(1)) : 0;
            t = (bb * s + f) / ee;
            if (t < 0) {
                t = 0;
                s = std::clamp(-c / aa, btScalar(0), btScalar(1));
            } else if (t > 1) {
                t = 1;
                s = std::clamp((bb - c) / aa, btScalar(0), btScalar(1));
            }
        }
    }
    return ((a.p0 + d1 * s) - (b.p0 + d2 * t)).length2();
}

// Squared distance from the segment p(t) = p0 + t·d, t in [0, 1], to the box [-h, h] (box space).
// The squared distance of a point to the box is a sum over the axes of the squared excess beyond
// the faces; along the segment it is a convex quadratic between the parameters where the segment
// crosses a face plane, so each piece is minimised in closed form.
btScalar SegmentBoxDistance2(const btVector3& p0, const btVector3& d, const btVector3& h) {
    std::array<btScalar, 8> cuts{};
    int n = 0;
    cuts[size_t(n++)] = 0;
    for (int i = 0; i < 3; ++i) {
        if (d[i] == 0) continue;
        for (btScalar face : {h[i], -h[i]}) {
            const btScalar t = (face - p0[i]) / d[i];
            if (t > 0 && t < 1) cuts[size_t(n++)] = t;
        }
    }
    cuts[size_t(n++)] = 1;
    for (int i = 1; i < n; ++i)  // insertion sort of at most 8 values
        for (int k = i; k > 0 && cuts[size_t(k)] < cuts[size_t(k - 1)]; --k) std::swap(cuts[size_t(k)], cuts[size_t(k - 1)]);
    auto distance2 = [&](btScalar t) {
        btScalar sum = 0;
        for (int i = 0; i < 3; ++i) {
            const btScalar x = p0[i] + d[i] * t;
            const btScalar excess = std::fabs(x) - h[i];
            if (excess > 0) sum += excess * excess;
        }
        return sum;
    };
    btScalar best = std::min(distance2(0), distance2(1));
    for (int k = 0; k + 1 < n; ++k) {
        const btScalar lo = cuts[size_t(k)], hi = cuts[size_t(k + 1)];
        if (hi <= lo) continue;
        // On this piece every axis is inside its slab, beyond +h or beyond -h throughout.
        const btScalar mid = (lo + hi) / 2;
        btScalar qa = 0, qb = 0;  // the piece's quadratic: qa·t² + qb·t + const
        for (int i = 0; i < 3; ++i) {
            const btScalar x = p0[i] + d[i] * mid;
            if (x > h[i]) {
                qa += d[i] * d[i];
                qb += 2 * d[i] * (p0[i] - h[i]);
            } else if (x < -h[i]) {
                qa += d[i] * d[i];
                qb += 2 * d[i] * (p0[i] + h[i]);
            }
        }
        if (qa <= 0) {
            best = std::min(best, distance2(mid));
            continue;
        }
        best = std::min(best, distance2(std::clamp(-qb / (2 * qa), lo, hi)));
    }
    return best;
}

bool RoundedTouchesBox(const Segment& s, const OverlapShape& box, const btTransform& tb) {
    const btVector3 core(box.core[0], box.core[1], box.core[2]);
    const btVector3 p0 = tb.invXform(s.p0), p1 = tb.invXform(s.p1);
    const btScalar reach = s.radius + box.margin;
    return SegmentBoxDistance2(p0, p1 - p0, core) <= reach * reach;
}

bool CoveredBox(const OverlapShape& s) {
    return s.kind == OverlapShape::kBox && s.core[0] >= 0 && s.core[1] >= 0 && s.core[2] >= 0;
}

}  // namespace

OverlapShape OverlapShape::Of(const btCollisionShape& shape) {
    OverlapShape o;
    switch (shape.getShapeType()) {
        case SPHERE_SHAPE_PROXYTYPE:
            o.kind = kSphere;
            o.radius = static_cast<const btSphereShape&>(shape).getRadius();
            break;
        case CAPSULE_SHAPE_PROXYTYPE: {
            const auto& capsule = static_cast<const btCapsuleShape&>(shape);
            o.kind = kCapsule;
            o.upAxis = uint8_t(capsule.getUpAxis());
            o.radius = capsule.getRadius();
            o.halfHeight = capsule.getHalfHeight();
            break;
        }
        case BOX_SHAPE_PROXYTYPE: {
            const auto& box = static_cast<const btBoxShape&>(shape);
            const btVector3 core = box.getHalfExtentsWithoutMargin();
            o.kind = kBox;
            o.core[0] = core.x();
            o.core[1] = core.y();
            o.core[2] = core.z();
            o.margin = box.getMargin();
            break;
        }
        default:
            break;
    }
    return o;
}

bool ShapesTouchCovered(const OverlapShape& a, const OverlapShape& b) {
    const bool capsuleA = a.kind == OverlapShape::kCapsule, capsuleB = b.kind == OverlapShape::kCapsule;
    if (capsuleA == capsuleB) return false;
    const OverlapShape& other = capsuleA ? b : a;
    return CoveredBox(other) || other.kind == OverlapShape::kSphere;
}

std::optional<bool> ShapesTouch(const OverlapShape& a, const btTransform& ta, const OverlapShape& b,
                                const btTransform& tb) {
    const bool capsuleA = a.kind == OverlapShape::kCapsule, capsuleB = b.kind == OverlapShape::kCapsule;
    // Bullet's own tests for sphere-sphere, sphere-box, box-box and capsule-capsule are already
    // closed-form; only pairs with a capsule against a box or a sphere are taken over here.
    if (capsuleA == capsuleB) return std::nullopt;
    const OverlapShape& other = capsuleA ? b : a;
    const Segment capsule = *Rounded(capsuleA ? a : b, capsuleA ? ta : tb);
    const btTransform& to = capsuleA ? tb : ta;
    if (CoveredBox(other)) return RoundedTouchesBox(capsule, other, to);
    if (other.kind == OverlapShape::kSphere) {
        const Segment sphere = *Rounded(other, to);
        const btScalar reach = capsule.radius + sphere.radius;
        return SegmentSegmentDistance2(capsule, sphere) <= reach * reach;
    }
    return std::nullopt;
}

bool ShapesTouchCovered(const btCollisionShape& a, const btCollisionShape& b) {
    return ShapesTouchCovered(OverlapShape::Of(a), OverlapShape::Of(b));
}

std::optional<bool> ShapesTouch(const btCollisionShape& a, const btTransform& ta, const btCollisionShape& b,
                                const btTransform& tb) {
    return ShapesTouch(OverlapShape::Of(a), ta, OverlapShape::Of(b), tb);
}

bool SegmentClearOfShape(const btVector3& from, const btVector3& to, const btCollisionShape& shape,
                         const btTransform& t, btScalar clearance) {
    const int type = shape.getShapeType();
    if (type == COMPOUND_SHAPE_PROXYTYPE) {
        const auto& compound = static_cast<const btCompoundShape&>(shape);
        for (int i = 0; i < compound.getNumChildShapes(); ++i)
            if (!SegmentClearOfShape(from, to, *compound.getChildShape(i), t * compound.getChildTransform(i), clearance))
                return false;
        return true;
    }
    if (type == BOX_SHAPE_PROXYTYPE) {
        // A ray meets the whole box, margin included, with sharp edges.
        const btVector3 half = static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin();
        const btVector3 p0 = t.invXform(from), p1 = t.invXform(to);
        return SegmentBoxDistance2(p0, p1 - p0, half) > clearance * clearance;
    }
    const std::optional<Segment> rounded = Rounded(shape, t);
    if (!rounded) return false;
    const btScalar reach = rounded->radius + clearance;
    return SegmentSegmentDistance2(Segment{from, to, 0}, *rounded) > reach * reach;
}

}  // namespace platform

#pragma once
// Internal to the physics module: overlap-only tests for trigger pairs. A trigger only needs to
// know whether two shapes touch, not how deep they are, so the shape pairs whose general contact
// test is costly (a capsule or sphere against a box or capsule, where Bullet runs GJK and then a
// penetration-depth search) get a closed-form test here instead.
//
// The answer is Bullet's: "touching" is a contact distance of 0 or less with Bullet's own shape
// model, so a box is its inner box grown by its collision margin (edges and corners rounded by
// the margin) and a capsule or sphere is exact.
#include <cstdint>
#include <optional>

#include <btBulletCollisionCommon.h>

namespace platform {

// Whether the two shapes, placed at ta and tb, touch or overlap; nothing for a pair this test does
// not cover (meshes, hulls, compounds, box against box or sphere, boxes thinner than their margin),
// which are left to Bullet's contact test.
// Whether ShapesTouch answers for this pair of shapes (it depends on the shapes alone).
bool ShapesTouchCovered(const btCollisionShape& a, const btCollisionShape& b);

std::optional<bool> ShapesTouch(const btCollisionShape& a, const btTransform& ta, const btCollisionShape& b,
                                const btTransform& tb);

// What the overlap test reads of a shape, copied out of it, so that a pass over many pairs reads
// a few bytes kept beside the pair's other data instead of each shape object. The answers from a
// copy are those from its shape, bit for bit.
struct OverlapShape {
    enum Kind : uint8_t { kOther, kSphere, kCapsule, kBox };
    Kind kind = kOther;
    uint8_t upAxis = 1;             // a capsule's
    btScalar radius = 0;            // a sphere's or a capsule's
    btScalar halfHeight = 0;        // a capsule's inner half length
    btScalar core[3] = {0, 0, 0};   // a box's half extents without its margin
    btScalar margin = 0;            // a box's

    static OverlapShape Of(const btCollisionShape& shape);
};

bool ShapesTouchCovered(const OverlapShape& a, const OverlapShape& b);
std::optional<bool> ShapesTouch(const OverlapShape& a, const btTransform& ta, const OverlapShape& b,
                                const btTransform& tb);

// Whether every point of the segment from `from` to `to` is farther than `clearance` from the
// shape placed at `t` (Bullet's shape model, as above). False when it may come closer, and for
// shapes this test does not cover (meshes, hulls; a compound is clear when all its children are).
// Ray casts use it to skip Bullet's iterative ray test where it cannot report a hit.
bool SegmentClearOfShape(const btVector3& from, const btVector3& to, const btCollisionShape& shape,
                         const btTransform& t, btScalar clearance);

}  // namespace platform

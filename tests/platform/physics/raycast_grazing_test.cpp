// Rays that pass close by a shape, within a few centimetres of its surface or just inside it.
#include <gtest/gtest.h>

#include <btBulletCollisionCommon.h>

#include <memory>
#include <optional>
#include <random>
#include <string>

#include "PhysicsFixture.h"
#include "platform/physics/detail/TriggerOverlap.h"

namespace physics_test {
namespace {

btVector3 Bt(Vec3 v) { return {v.x, v.y, v.z}; }

// The hit fraction of Bullet's closest-hit ray test against one shape, or nothing.
std::optional<float> BulletRay(btCollisionShape& shape, const btTransform& at, Vec3 from, Vec3 to) {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher(&config);
    btDbvtBroadphase broadphase;
    btCollisionWorld world(&dispatcher, &broadphase, &config);
    btCollisionObject object;
    object.setCollisionShape(&shape);
    object.setWorldTransform(at);
    world.addCollisionObject(&object);
    btCollisionWorld::ClosestRayResultCallback hit(Bt(from), Bt(to));
    world.rayTest(Bt(from), Bt(to), hit);
    world.removeCollisionObject(&object);
    if (!hit.hasHit()) return std::nullopt;
    return float(hit.m_closestHitFraction);
}

enum class Shape { Box, Sphere, Capsule, OffsetCapsuleInCompound };

// Ray casts skip Bullet's ray test for a candidate when the ray passes it by more than a
// clearance (SegmentClearOfShape). Bullet's iterative test stops short of the surface and reports
// hits for rays that pass within its tolerance, so the clearance must cover that: a skipped
// candidate is one Bullet would have missed, for rays grazing each shape on either side.
TEST(RaycastGrazing, ACandidateSkippedAsClearIsOneBulletsRayTestMisses) {
    constexpr btScalar kClearance = 0.05f;  // what the ray casts use
    std::mt19937 random(11);
    std::uniform_real_distribution<float> unit(-1, 1), angle(0, 360), gap(-0.05f, 0.15f);
    int bulletHits = 0, skipped = 0, hitsBeyondSurface = 0;
    for (Shape kind : {Shape::Box, Shape::Sphere, Shape::Capsule, Shape::OffsetCapsuleInCompound}) {
        for (int sample = 0; sample < 400; ++sample) {
            SCOPED_TRACE("shape " + std::to_string(int(kind)) + ", sample " + std::to_string(sample));
            const Vec3 pos{unit(random) * 5, 1 + unit(random), unit(random) * 5};
            const Quat rot = Quat::Euler(angle(random), angle(random), angle(random));
            const Vec3 center{0, kind == Shape::OffsetCapsuleInCompound ? 0.9f : 0.0f, 0};
            const Vec3 size{1 + unit(random) * 0.5f, 2 + unit(random) * 0.5f, 1.5f + unit(random) * 0.5f};
            const float radius = 0.4f + unit(random) * 0.1f, height = 1.8f;
            // In the shape's frame: a ray passing `g` outside one side of it (inside when g < 0),
            // across its middle part, along that side.
            const float g = gap(random);
            Vec3 local{}, along{0, 0, 1};
            if (kind == Shape::Box) {
                local = {size.x / 2 + g, unit(random) * size.y * 0.4f, 0};
                along = Vec3{0, unit(random) * 0.3f, 1}.Normalized();
            } else if (kind == Shape::Sphere) {
                local = {radius + g, 0, 0};
            } else {
                local = {radius + g, unit(random) * (height / 2 - radius), 0};
            }
            const Vec3 dir = rot * along;
            const Vec3 from = pos + rot * (center + local) - dir * (3 + unit(random));
            const Vec3 to = from + dir * 6.0f;

            std::unique_ptr<btCollisionShape> part;
            if (kind == Shape::Box) part = std::make_unique<btBoxShape>(Bt(size * 0.5f));
            else if (kind == Shape::Sphere) part = std::make_unique<btSphereShape>(radius);
            else part = std::make_unique<btCapsuleShape>(radius, height - 2 * radius);
            btCompoundShape compound;
            btCollisionShape* shape = part.get();
            if (kind == Shape::OffsetCapsuleInCompound) {
                compound.addChildShape(btTransform(btQuaternion::getIdentity(), Bt(center)), part.get());
                shape = &compound;
            }
            const btTransform at(btQuaternion(rot.x, rot.y, rot.z, rot.w), Bt(pos));
            const std::optional<float> bullet = BulletRay(*shape, at, from, to);
            const bool clear = SegmentClearOfShape(Bt(from), Bt(to), *shape, at, kClearance);
            if (bullet) {
                ++bulletHits;
                if (g > 0) ++hitsBeyondSurface;
                EXPECT_FALSE(clear) << "gap " << g << ": Bullet hits at " << *bullet;
            }
            if (clear) ++skipped;
            if (g > kClearance + 0.01f) {
                EXPECT_TRUE(clear) << "gap " << g;
            }
        }
    }
    EXPECT_GT(bulletHits, 200);
    EXPECT_GT(skipped, 400);
    // Bullet does report rays that pass just outside: the clearance is not for show.
    EXPECT_GT(hitsBeyondSurface, 0);
}

}  // namespace
}  // namespace physics_test

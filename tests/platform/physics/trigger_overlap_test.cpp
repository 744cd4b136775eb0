// Trigger contact by overlap: a trigger pair touches exactly when Bullet's own contact test, run
// afresh on the same shapes and placements, finds them at a distance of 0 or less.
#include <gtest/gtest.h>

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <random>
#include <string>

#include "PhysicsFixture.h"

namespace physics_test {
namespace {

class EnterCounter : public Component {
public:
    int enters = 0, stays = 0, exits = 0;
    void OnTriggerEnter(Collider&) override { ++enters; }
    void OnTriggerStay(Collider&) override { ++stays; }
    void OnTriggerExit(Collider&) override { ++exits; }
};

// The nearest contact distance Bullet reports for two shapes, or +infinity when none.
float BulletDistance(btCollisionShape& a, const btTransform& ta, btCollisionShape& b, const btTransform& tb) {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher(&config);
    btDbvtBroadphase broadphase;
    btCollisionWorld world(&dispatcher, &broadphase, &config);
    btCollisionObject oa, ob;
    oa.setCollisionShape(&a);
    oa.setWorldTransform(ta);
    ob.setCollisionShape(&b);
    ob.setWorldTransform(tb);
    struct Nearest : btCollisionWorld::ContactResultCallback {
        float best = 1e30f;
        btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper*, int, int,
                                 const btCollisionObjectWrapper*, int, int) override {
            best = std::min(best, float(cp.getDistance()));
            return 0;
        }
    } nearest;
    world.contactPairTest(&oa, &ob, nearest);
    return nearest.best;
}

btTransform Placement(Vec3 pos, Quat rot, Vec3 center) {
    const Vec3 c = pos + rot * center;
    return btTransform(btQuaternion(rot.x, rot.y, rot.z, rot.w), btVector3(c.x, c.y, c.z));
}

enum class Other { Box, Sphere };

// A kinematic capsule unit against a static trigger box or sphere, at random placements around
// the other shape's surface: with a centre offset, as the game's units have (the body's shape is
// a compound), and without (a single shape, tested from the copies kept beside the pair).
TEST(TriggerOverlap, CapsuleAgainstBoxOrSphereTouchesExactlyWhenBulletsContactTestSaysSo) {
    std::mt19937 random(7);
    std::uniform_real_distribution<float> unit(-1, 1), angle(0, 360);
    int touching = 0, apart = 0;
    for (const bool offset : {true, false})
    for (Other other : {Other::Box, Other::Sphere}) {
        for (int sample = 0; sample < 300; ++sample) {
            SCOPED_TRACE((offset ? "offset " : "centred ") + std::string(other == Other::Box ? "box, sample " : "sphere, sample ") +
                         std::to_string(sample));
            const Vec3 size{1.0f + 2.0f * (unit(random) + 1), 0.5f + (unit(random) + 1), 1.0f + (unit(random) + 1)};
            const float sphereRadius = 0.5f + (unit(random) + 1) * 0.5f;
            const Quat otherRot = Quat::Euler(angle(random), angle(random), angle(random));
            const float radius = 0.2f + (unit(random) + 1) * 0.2f, height = 2 * radius + 0.2f + (unit(random) + 1);
            const Quat unitRot = Quat::Euler(angle(random), angle(random), angle(random));
            const Vec3 center{0, offset ? height / 2 : 0, 0};
            // Around the surface: a direction and a reach near the sum of the sizes.
            const Vec3 dir = Vec3{unit(random), unit(random), unit(random)}.Normalized();
            const float reach = (other == Other::Box ? size.Magnitude() / 2 : sphereRadius) * (0.4f + 0.9f * (unit(random) + 1) / 2) +
                                radius * (unit(random) + 1) / 2;
            const Vec3 unitPos = dir * reach - unitRot * center;

            btCapsuleShape capsuleShape(radius, height - 2 * radius);
            btBoxShape boxShape(btVector3(size.x / 2, size.y / 2, size.z / 2));
            btSphereShape sphereShape(sphereRadius);
            btCollisionShape& otherShape = other == Other::Box ? static_cast<btCollisionShape&>(boxShape) : sphereShape;
            const float d = BulletDistance(capsuleShape, Placement(unitPos, unitRot, center), otherShape,
                                           Placement({}, otherRot, {}));
            if (std::fabs(d) < 1e-3f) continue;  // too close to call for either test

            Engine engine;
            engine.CreateScene("Overlap");
            SceneNode* trigger = SceneNode::Create("Trigger");
            trigger->SetRotation(otherRot);
            if (other == Other::Box) trigger->AddComponent<BoxCollider>()->SetSize(size);
            else trigger->AddComponent<SphereCollider>()->SetRadius(sphereRadius);
            trigger->GetComponent<Collider>()->SetIsTrigger(true);
            auto* counter = trigger->AddComponent<EnterCounter>();
            SceneNode* body = SceneNode::Create("Unit");
            body->SetPosition(unitPos);
            body->SetRotation(unitRot);
            auto* capsule = body->AddComponent<CapsuleCollider>();
            capsule->SetRadius(radius);
            capsule->SetHeight(height);
            capsule->SetCenter(center);
            body->AddComponent<Rigidbody>()->SetIsKinematic(true);
            engine.StepFrames(2, 0.02f);
            EXPECT_EQ(counter->enters, d <= 0 ? 1 : 0) << "Bullet's distance " << d;
            EXPECT_EQ(counter->stays, d <= 0 ? 1 : 0);
            (d <= 0 ? touching : apart)++;

            // Moved well away: the pair ends in the next step.
            body->SetPosition(unitPos + Vec3{50, 0, 0});
            engine.StepFrames(1, 0.02f);
            EXPECT_EQ(counter->exits, d <= 0 ? 1 : 0);
        }
    }
    // Both outcomes were exercised in earnest.
    EXPECT_GT(touching, 100);
    EXPECT_GT(apart, 100);
}

}  // namespace
}  // namespace physics_test

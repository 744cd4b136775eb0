// One physics step of 500 simulated spheres resting on a floor with 200 trigger boxes among them,
// plus 1,000 downward ray casts, through the engine's physics world. The baseline is raw Bullet
// running the same scene: the same step, a scan of the contact manifolds, and 1,000 closest-hit
// ray tests. The ratio is the cost of mirroring components, writing placements back to nodes,
// pairing notifications and resolving hits to colliders. Goal: within 2x of raw Bullet.
#include <benchmark/benchmark.h>

#include <btBulletDynamicsCommon.h>

#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/physics/ColliderShapes.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace {

using namespace platform;

constexpr int kBodies = 500;
constexpr int kTriggers = 200;
constexpr int kRays = 1000;
constexpr float kStep = 0.02f;
constexpr int kWarmupSteps = 100;  // measure the settled, steady state

// Two layers of 25 columns by 10 rows, 1.2 apart, so spheres of radius 0.4 start clear of each
// other. For i = 260 the column is 10, the row wraps to 0 and the layer is 1, which gives (12,
// 1.6, 0). The lower layer starts 0.2 above the floor's top at y = 0.
Vec3 BodyPosition(int i) { return {float(i % 25) * 1.2f, 0.6f + float(i / 250) * 1.0f, float((i / 25) % 10) * 1.2f}; }
// 20 columns by 10 rows on the same z rows as the bodies: i = 45 gives (7.5, 0.5, 2.4). A unit box
// centred at 0.5 spans y from 0 to 1.
Vec3 TriggerPosition(int i) { return {float(i % 20) * 1.5f, 0.5f, float(i / 20) * 1.2f}; }
// 40 columns by 25 rows over the area of the bodies. From y = 10 a ray of length 20 ends at y =
// -10, well below the floor's top.
Vec3 RayOrigin(int i) { return {float(i % 40) * 0.75f, 10.0f, float(i / 40) * 0.48f}; }

// Counts notifications so the delivery work is not optimised away.
class Counter : public Component {
public:
    int64_t count = 0;
    void OnTriggerStay(Collider&) override { ++count; }
};

void BM_PhysicsStep500Bodies200Triggers1000Rays(benchmark::State& state) {
    Engine engine;
    engine.CreateScene("Bench");
    // The loops below call Simulate themselves, so each iteration holds exactly one step.
    engine.SetAutoPhysics(false);
    SceneNode* floor = SceneNode::Create("Floor");
    floor->SetPosition({15, -0.5f, 6});
    floor->AddComponent<BoxCollider>()->SetSize({80, 1, 80});
    for (int i = 0; i < kBodies; ++i) {
        SceneNode* n = SceneNode::Create("Body");
        n->SetPosition(BodyPosition(i));
        n->AddComponent<SphereCollider>()->SetRadius(0.4f);
        n->AddComponent<Rigidbody>();
    }
    Counter* counter = nullptr;
    for (int i = 0; i < kTriggers; ++i) {
        SceneNode* n = SceneNode::Create("Trigger");
        n->SetPosition(TriggerPosition(i));
        auto* box = n->AddComponent<BoxCollider>();
        box->SetSize({1, 1, 1});
        box->SetIsTrigger(true);
        // Only the first trigger carries a Counter; the pointer also serves as the flag that it
        // has been added.
        if (!counter) counter = n->AddComponent<Counter>();
    }
    PhysicsWorld& world = PhysicsWorld::Current();
    for (int i = 0; i < kWarmupSteps; ++i) world.Simulate(kStep);
    int64_t hits = 0;
    for (auto _ : state) {
        world.Simulate(kStep);
        for (int r = 0; r < kRays; ++r)
            if (Physics::Raycast(RayOrigin(r), Vec3::Down(), 20, Layers::kDefaultRaycastLayers,
                                 QueryTriggerInteraction::Ignore))
                ++hits;
    }
    benchmark::DoNotOptimize(hits);
    benchmark::DoNotOptimize(counter->count);
}
BENCHMARK(BM_PhysicsStep500Bodies200Triggers1000Rays)->Unit(benchmark::kMicrosecond);

// The same scene built straight on Bullet.
void BM_Baseline_RawBulletSameScene(benchmark::State& state) {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher(&config);
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world(&dispatcher, &broadphase, &solver, &config);
    world.setGravity(btVector3(0, -9.81f, 0));

    // Bullet takes half extents, so this matches the 80 x 1 x 80 floor of the engine scene.
    btBoxShape floorShape(btVector3(40, 0.5f, 40));
    btCollisionObject floor;
    floor.setCollisionShape(&floorShape);
    floor.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(15, -0.5f, 6)));
    // AllFilter has every bit set, so the XOR clears just the static bit: static objects are never
    // paired with one another, only with the bodies.
    world.addCollisionObject(&floor, btBroadphaseProxy::StaticFilter,
                             btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);

    btSphereShape sphere(0.4f);
    btVector3 inertia;
    sphere.calculateLocalInertia(1, inertia);
    // A body keeps a plain pointer to its motion state. Declaring this vector first makes it
    // outlive the bodies.
    std::vector<std::unique_ptr<btDefaultMotionState>> motions;
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    for (int i = 0; i < kBodies; ++i) {
        Vec3 p = BodyPosition(i);
        motions.push_back(std::make_unique<btDefaultMotionState>(
            btTransform(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z))));
        bodies.push_back(std::make_unique<btRigidBody>(
            btRigidBody::btRigidBodyConstructionInfo(1, motions.back().get(), &sphere, inertia)));
        // Resting bodies would otherwise fall asleep and drop out of the step, and the measured
        // cost would shrink as the scene settles.
        bodies.back()->setActivationState(DISABLE_DEACTIVATION);
        bodies.back()->setDamping(0, 0.05f);
        world.addRigidBody(bodies.back().get());
    }
    btBoxShape triggerShape(btVector3(0.5f, 0.5f, 0.5f));
    std::vector<std::unique_ptr<btCollisionObject>> triggers;
    for (int i = 0; i < kTriggers; ++i) {
        Vec3 p = TriggerPosition(i);
        auto t = std::make_unique<btCollisionObject>();
        t->setCollisionShape(&triggerShape);
        t->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z)));
        // Contacts with these boxes are still detected and get manifolds, but the solver applies
        // no push, so the spheres pass through.
        t->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE);
        world.addCollisionObject(t.get(), btBroadphaseProxy::StaticFilter,
                                 btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
        triggers.push_back(std::move(t));
    }
    // Zero substeps makes Bullet advance by exactly kStep in one go, instead of splitting time
    // into its own fixed 1/60 s steps.
    for (int i = 0; i < kWarmupSteps; ++i) world.stepSimulation(kStep, 0);
    int64_t hits = 0, touching = 0;
    for (auto _ : state) {
        world.stepSimulation(kStep, 0);
        // A manifold can exist while its shapes are still slightly apart, so a pair counts only if
        // some point has distance <= 0. The break stops at the first such point, counting each
        // manifold once per step.
        for (int m = 0; m < dispatcher.getNumManifolds(); ++m) {
            btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(m);
            for (int k = 0; k < manifold->getNumContacts(); ++k)
                if (manifold->getContactPoint(k).getDistance() <= 0) { ++touching; break; }
        }
        for (int r = 0; r < kRays; ++r) {
            Vec3 o = RayOrigin(r);
            btVector3 from(o.x, o.y, o.z), to(o.x, o.y - 20, o.z);
            // The callback remembers the closest fraction found so far, so each ray needs a fresh
            // one.
            btCollisionWorld::ClosestRayResultCallback cb(from, to);
            world.rayTest(from, to, cb);
            if (cb.hasHit()) ++hits;
        }
    }
    benchmark::DoNotOptimize(hits);
    benchmark::DoNotOptimize(touching);
    // The world was declared before these objects and is destroyed after them, so they must be
    // taken out first or it would be left holding dangling pointers.
    for (auto& b : bodies) world.removeRigidBody(b.get());
    for (auto& t : triggers) world.removeCollisionObject(t.get());
    world.removeCollisionObject(&floor);
}
BENCHMARK(BM_Baseline_RawBulletSameScene)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

#pragma once
// Internal to the physics module: the state behind PhysicsWorld, shared by its source files
// (PhysicsWorld.cpp: stepping and notifications; PhysicsBodies.cpp: mirroring components into
// Bullet; PhysicsQueries.cpp: ray casts, sweeps and overlaps).
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/TreeVersion.h"
#include "platform/physics/Collision.h"
#include "platform/physics/detail/BulletShapes.h"
#include "platform/physics/detail/TreeRebuild.h"
#include "platform/physics/detail/TriggerOverlap.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Layers.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/detail/BulletShapes.h"

namespace platform {
namespace physics_detail {

using PairKey = std::pair<int64_t, int64_t>;  // collider instance ids, lower first

inline PairKey KeyOf(const Collider& a, const Collider& b) {
    int64_t x = a.InstanceId(), y = b.InstanceId();
    return x < y ? PairKey{x, y} : PairKey{y, x};
}

// Collision objects closer than this still count as touching (Bullet keeps contacts slightly
// apart); triggers need a real overlap.
inline constexpr btScalar kContactSlop = 0.01f;

// Trigger objects carry this broadphase group beside their own, so that a ray that leaves
// triggers out refuses them from the broadphase proxy alone, before their shapes, placements and
// colliders are read. The pair filter compares the groups without it.
inline constexpr int kTriggerGroup = btBroadphaseProxy::SensorTrigger;

// One Bullet collision object: a body with its attached colliders, or one standalone collider
// (static, or a trigger that follows its node).
// The fields the pair passes read come first, so that they share the object's first cache lines.
struct alignas(64) Proxy {
    int64_t key = 0;
    Rigidbody* body = nullptr;
    Rigidbody* owner = nullptr;    // the body this object moves with (itself for a body), or null
    std::vector<Collider*> parts;  // in compound child order
    int64_t firstPartId = 0;       // partIds.front(), kept here for the pair passes
    bool trigger = false;
    bool kinematic = false;        // a body moved only by code
    bool followsBody = false;      // a standalone trigger under a body: moves with its node, pairs with statics
    mutable uint8_t notified = 0;  // NotifiedCallbacksOf the single part, as of notifiedVersion
    int layer = 0;
    mutable uint64_t notifiedVersion = ~uint64_t(0);
    OverlapShape overlap;  // of a single shape (not a compound), for the trigger overlap pass
    ShapeSet shape;
    std::vector<int64_t> partIds;  // their instance ids
    SceneNode* node = nullptr;
    std::unique_ptr<btDefaultMotionState> motion;
    std::unique_ptr<btCollisionObject> object;
    Vec3 syncedPos, syncedScale;
    Quat syncedRot;
    Vec3 offset;  // a standalone collider's center offset, in its node's rotated frame (scale applied)
    Vec3 preStepVelocity;  // what contacts report as the approach speed

    // Where a standalone collider's object sits for a node at `pos`, turned by `rot`.
    btTransform AloneTransform(Vec3 pos, Quat rot) const {
        const bool none = offset.x == 0 && offset.y == 0 && offset.z == 0;
        return btTransform(ToBt(rot), ToBt(none ? pos : pos + rot * offset));
    }
    btRigidBody* Rigid() const { return body ? static_cast<btRigidBody*>(object.get()) : nullptr; }
    // What the components told about `part` (one of `parts`) handle (CallbackBits). A single
    // collider's answer is kept here until the tree changes, so that the pair passes, which read
    // this object anyway, need not reach the collider for it.
    uint8_t NotifiedCallbacksOf(const Collider* part) const {
        if (!part) return kCallsAll;
        if (parts.size() != 1) return part->NotifiedCallbacks();
        const uint64_t version = TreeVersion();
        if (notifiedVersion != version) {
            notified = part->NotifiedCallbacks();
            notifiedVersion = version;
        }
        return notified;
    }
    Collider* PartAt(int childIndex) const {
        if (parts.empty()) return nullptr;
        if (shape.compound && childIndex >= 0 && size_t(childIndex) < parts.size()) return parts[size_t(childIndex)];
        return parts.front();
    }
    // The instance id of PartAt(childIndex) (0 when there is none), without reading the collider.
    int64_t PartIdAt(int childIndex) const {
        if (parts.empty()) return 0;
        if (shape.compound && childIndex >= 0 && size_t(childIndex) < partIds.size()) return partIds[size_t(childIndex)];
        return firstPartId;
    }
};

inline btTransform MakeTransform(Vec3 p, Quat q) { return btTransform(ToBt(q), ToBt(p)); }

// Per-step linear damping equivalent to v *= 1 / (1 + drag·dt) at the fixed step.
inline btScalar BulletDamping(float drag, float dt) {
    if (drag <= 0) return 0;
    double perStep = 1.0 / (1.0 + double(drag) * dt);
    return btScalar(std::clamp(1.0 - std::pow(perStep, 1.0 / dt), 0.0, 1.0));
}

enum class Phase { Enter, Stay, Exit };

// One touching contact point (or, for a trigger pair, the touch itself) read after a step, in the
// order it was read (the records' order, kept within a pair when they are put in pair order).
struct TouchRecord {
    PairKey key;
    Collider* a = nullptr;  // lower instance id
    Collider* b = nullptr;
    bool trigger = false;
    bool hasContact = false;
    uint8_t notified = kCallsAll;  // what the components told about a or b handle, as read in the step
    ContactPoint contact;    // normal toward a
    Vec3 relativeVelocity;   // a's velocity minus b's, before the step
};

// Where a touch record goes when the records are put in pair order: `key` packs the pair's two
// instance ids when both fit in 32 bits, so that ordering compares one number.
struct TouchOrder {
    uint64_t key = 0;
    uint32_t index = 0;  // into the records
};

// A touching collider pair of the step just run; its contacts are contacts[contactBegin, contactEnd).
struct Touch {
    PairKey key;
    Collider* a = nullptr;
    Collider* b = nullptr;
    bool trigger = false;
    uint8_t notified = 0;  // of its records, together
    uint32_t contactBegin = 0, contactEnd = 0;
    Vec3 relativeVelocity;
};

// A pair that touched after the last step, by key.
struct PairState {
    PairKey key;
    Ref<Collider> a, b;
    bool trigger = false;
};

struct Event {
    Phase phase;
    PairKey key;
    Ref<Collider> a, b;
    bool trigger;
    uint32_t contactBegin = 0, contactEnd = 0;
    Vec3 relativeVelocity;
    uint8_t notified = kCallsAll;  // as read in the step (see Touch)
};

// A touching collider pair found by the overlap-only test, with what their told components
// handle (CallbackBits, both sides together).
struct TriggerTouch {
    Collider* a = nullptr;
    Collider* b = nullptr;
    int64_t idA = 0, idB = 0;  // their instance ids
    uint8_t notified = kCallsAll;
};

// The collision dispatcher of the world. Trigger pairs whose shapes have a closed-form overlap
// test (see TriggerOverlap.h) skip Bullet's contact generation: during the step's collision pass
// they are tested for overlap alone, with the placements Bullet uses at that moment, and each
// touching collider pair is recorded in `triggerTouches` (cleared before every step).
struct PhysicsDispatcher : btCollisionDispatcher {
    using btCollisionDispatcher::btCollisionDispatcher;
    std::vector<TriggerTouch> triggerTouches;
    btManifoldArray triggerManifolds;  // scratch of the near callback
    static void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info);
    // Bullet's pass over the pair cache (every pair to the near callback, in array order), with
    // the objects of the pairs a few places ahead fetched into the cache meanwhile.
    void dispatchAllCollisionPairs(btOverlappingPairCache* pairCache, const btDispatcherInfo& info,
                                   btDispatcher* dispatcher) override;
};

}  // namespace physics_detail

// Only the physics sources include this header.
using namespace physics_detail;

struct PhysicsWorld::Impl : btOverlapFilterCallback {
    btDefaultCollisionConfiguration config;
    PhysicsDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};

    std::map<int64_t, Collider*> colliders;
    std::map<int64_t, Rigidbody*> bodies;
    std::map<int64_t, CharacterJoint*> joints;
    std::set<int64_t> dirtyColliders;
    bool structureDirty = false;
    bool jointsDirty = false;

    std::map<int64_t, std::unique_ptr<Proxy>> proxies;
    std::vector<Proxy*> proxyOrder;  // `proxies` in key order, for the per-step passes
    std::unordered_map<const Collider*, Proxy*> proxyOfCollider;
    std::unordered_map<const Rigidbody*, Proxy*> proxyOfBody;
    std::vector<std::unique_ptr<btTypedConstraint>> constraints;

    // The notification tables, kept from step to step so that a steady scene allocates nothing:
    // pairs touching after the last step (sorted by key), what this step read, and its events.
    std::vector<PairState> pairs, nextPairs;
    std::vector<TouchRecord> touchRecords;
    std::vector<TouchOrder> touchOrder;     // touchRecords by pair, then in reading order
    std::vector<Touch> touches;             // sorted by key
    std::vector<ContactPoint> contacts;     // of all touches, grouped by touch
    std::vector<PairKey> nearNow;           // pairs with a contact point, touching or not
    std::vector<Event> events;
    int deliveryDepth = 0;                  // > 0 while notifications run (they may nest)
    uint64_t stepTreeVersion = 0;           // TreeVersion() when the step began: the touches' `notified` hold while it stays
    bool pairsEndedByCallback = false;      // a notification of this step ended pairs (collider disabled)
    Collision keptCollision;                // the record handed out by the outermost delivery
    std::map<PairKey, Vec3> approach;  // near but not yet touching pairs: relative velocity when first near
    std::set<PairKey> ignoredPairs;
    // The broadphase's box trees are rebuilt balanced every kTreeRebuildSteps steps (see
    // TreeRebuild.h): often enough that a crowd's refiling never lets them drift far, rarely
    // enough that the rebuild is a small share of the steps between.
    static constexpr uint32_t kTreeRebuildSteps = 64;
    TreeRebuilder treeRebuilder;
    uint32_t stepsSinceTreeRebuild = 0;
    uint32_t layerIgnore[Layers::kCount] = {};

    Impl();
    ~Impl() override;
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override;
    void DropConstraints();
    void RemoveFromWorld(Proxy& p);
    void SyncStructure(Vec3 gravity, float dt);
    void BuildShape(Proxy& p, bool convex);
    void BuildBody(Rigidbody& body, const std::vector<Collider*>& parts, Vec3 gravity, float dt);
    void BuildAlone(Collider& collider);
    static btVector3 LinearFactor(uint32_t c);
    static btVector3 AngularFactor(uint32_t c);
    void ApplySettings(Proxy& p, Vec3 gravity, float dt);
    void UpdateLayer(Proxy& p);
    // Pushes node placements, settings, forces and kinematic moves into Bullet.
    void PushState(Vec3 gravity, float dt);
    // Writes simulated bodies back to their nodes and kinematic targets to theirs.
    void PullState();
    // Touching collider pairs of the step just run, from the contact manifolds and the trigger
    // overlaps, into `touches` and `contacts`.
    void ReadTouches();
    bool HasPair(PairKey key) const;
    // Tells both sides of a pair; contacts[contactBegin, contactEnd) have normals toward a.
    void Deliver(Phase phase, Collider* a, Collider* b, bool trigger, uint32_t contactBegin, uint32_t contactEnd,
                 Vec3 relativeVelocityOfA);
    void RebuildJoints();
    // Counts a step and rebuilds the broadphase's trees when their time has come.
    void KeepTreesBalanced();

    static bool Live(const Component* c) { return c && c->IsActiveAndEnabled(); }
};

}  // namespace platform

#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <set>
#include <unordered_map>

#include "platform/core/Component.h"
#include "platform/physics/BulletShapes.h"
#include "platform/physics/CharacterJoint.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ColliderShapes.h"
#include "platform/physics/Layers.h"
#include "platform/physics/Rigidbody.h"

namespace platform {

namespace {

using PairKey = std::pair<int64_t, int64_t>;  // collider instance ids, lower first

PairKey KeyOf(const Collider& a, const Collider& b) {
    int64_t x = a.InstanceId(), y = b.InstanceId();
    return x < y ? PairKey{x, y} : PairKey{y, x};
}

// Collision objects closer than this still count as touching (Bullet keeps contacts slightly
// apart); triggers need a real overlap.
constexpr btScalar kContactSlop = 0.01f;

// One Bullet collision object: a body with its attached colliders, or one standalone collider
// (static, or a trigger that follows its node).
struct Proxy {
    int64_t key = 0;
    Rigidbody* body = nullptr;
    std::vector<Collider*> parts;  // in compound child order
    bool trigger = false;
    bool followsBody = false;      // a standalone trigger under a body: moves with its node, pairs with statics
    SceneNode* node = nullptr;
    ShapeSet shape;
    std::unique_ptr<btDefaultMotionState> motion;
    std::unique_ptr<btCollisionObject> object;
    Vec3 syncedPos, syncedScale;
    Quat syncedRot;
    Vec3 preStepVelocity;  // what contacts report as the approach speed
    int layer = 0;

    btRigidBody* Rigid() const { return body ? static_cast<btRigidBody*>(object.get()) : nullptr; }
    Collider* PartAt(int childIndex) const {
        if (parts.empty()) return nullptr;
        if (shape.compound && childIndex >= 0 && size_t(childIndex) < parts.size()) return parts[size_t(childIndex)];
        return parts.front();
    }
};

btTransform MakeTransform(Vec3 p, Quat q) { return btTransform(ToBt(q), ToBt(p)); }

// Per-step linear damping equivalent to v *= 1 / (1 + drag·dt) at the fixed step.
btScalar BulletDamping(float drag, float dt) {
    if (drag <= 0) return 0;
    double perStep = 1.0 / (1.0 + double(drag) * dt);
    return btScalar(std::clamp(1.0 - std::pow(perStep, 1.0 / dt), 0.0, 1.0));
}

struct TouchInfo {
    Collider* a = nullptr;  // lower instance id
    Collider* b = nullptr;
    bool trigger = false;
    std::vector<ContactPoint> contactsOnA;  // normals toward a
    Vec3 relativeVelocity;                  // a's velocity minus b's, before the step
};

struct PairState {
    Ref<Collider> a, b;
    bool trigger = false;
};

enum class Phase { Enter, Stay, Exit };

struct Event {
    Phase phase;
    PairKey key;
    Ref<Collider> a, b;
    bool trigger;
    std::vector<ContactPoint> contactsOnA;
    Vec3 relativeVelocity;
};

}  // namespace

struct PhysicsWorld::Impl : btOverlapFilterCallback {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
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
    std::unordered_map<const Collider*, Proxy*> proxyOfCollider;
    std::unordered_map<const Rigidbody*, Proxy*> proxyOfBody;
    std::vector<std::unique_ptr<btTypedConstraint>> constraints;

    std::map<PairKey, PairState> pairs;
    std::map<PairKey, Vec3> approach;  // near but not yet touching pairs: relative velocity when first near
    std::set<PairKey> ignoredPairs;
    uint32_t layerIgnore[Layers::kCount] = {};

    Impl() {
        broadphase.getOverlappingPairCache()->setOverlapFilterCallback(this);
        world.setForceUpdateAllAabbs(false);
    }

    ~Impl() override {
        for (auto& c : constraints) world.removeConstraint(c.get());
        for (auto& [key, proxy] : proxies) RemoveFromWorld(*proxy);
    }

    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask) ||
            !(p1->m_collisionFilterGroup & p0->m_collisionFilterMask))
            return false;
        auto* a = static_cast<const Proxy*>(static_cast<btCollisionObject*>(p0->m_clientObject)->getUserPointer());
        auto* b = static_cast<const Proxy*>(static_cast<btCollisionObject*>(p1->m_clientObject)->getUserPointer());
        if (!a || !b) return true;
        if (layerIgnore[a->layer & 31] & (1u << (b->layer & 31))) return false;
        // Whole-object ignores only when both sides are single colliders; compound bodies filter per
        // collider when contacts are read.
        if (a->parts.size() == 1 && b->parts.size() == 1 && ignoredPairs.count(KeyOf(*a->parts[0], *b->parts[0])))
            return false;
        return true;
    }

    void RemoveFromWorld(Proxy& p) {
        if (!p.object) return;
        if (p.body) world.removeRigidBody(static_cast<btRigidBody*>(p.object.get()));
        else world.removeCollisionObject(p.object.get());
    }

    void RebuildJoints();

    // ---- structure ----

    static bool Live(const Component* c) { return c && c->IsActiveAndEnabled(); }

    void SyncStructure(Vec3 gravity, float dt) {
        if (!structureDirty) return;
        structureDirty = false;

        std::map<int64_t, std::vector<Collider*>> wantBody;
        std::map<int64_t, Collider*> wantAlone;
        for (auto& [id, body] : bodies)
            if (Live(body)) wantBody[id];
        for (auto& [id, collider] : colliders) {
            if (!Live(collider)) continue;
            Rigidbody* body = collider->AttachedRigidbody();
            if (body && !bodies.count(body->InstanceId())) body = nullptr;
            if (body && !collider->IsTrigger()) wantBody[body->InstanceId()].push_back(collider);
            else wantAlone[id] = collider;
        }

        bool rebuilt = false;
        // Drop proxies that are gone or changed.
        for (auto it = proxies.begin(); it != proxies.end();) {
            Proxy& p = *it->second;
            bool keep = false;
            if (p.body) {
                auto w = wantBody.find(p.key);
                keep = w != wantBody.end() && w->second == p.parts;
            } else {
                auto w = wantAlone.find(p.key);
                keep = w != wantAlone.end() && p.trigger == w->second->IsTrigger() &&
                       p.followsBody == (w->second->AttachedRigidbody() != nullptr);
            }
            for (Collider* c : p.parts)
                if (dirtyColliders.count(c->InstanceId())) keep = false;
            if (keep) { ++it; continue; }
            RemoveFromWorld(p);
            it = proxies.erase(it);
            rebuilt = true;
        }
        dirtyColliders.clear();

        for (auto& [id, parts] : wantBody)
            if (!proxies.count(id)) { BuildBody(*bodies[id], parts, gravity, dt); rebuilt = true; }
        for (auto& [id, collider] : wantAlone)
            if (!proxies.count(id)) { BuildAlone(*collider); rebuilt = true; }

        proxyOfCollider.clear();
        proxyOfBody.clear();
        for (auto& [id, p] : proxies) {
            for (Collider* c : p->parts) proxyOfCollider[c] = p.get();
            if (p->body) proxyOfBody[p->body] = p.get();
        }
        if (rebuilt) jointsDirty = true;
    }

    void BuildShape(Proxy& p, bool convex) {
        Vec3 nodeScale = p.node->LossyScale();
        p.syncedScale = nodeScale;
        bool single = p.parts.size() == 1 && &p.parts[0]->Node() == p.node && p.parts[0]->Center() == Vec3{};
        if (single) {
            p.shape.root = BuildColliderShape(*p.parts[0], nodeScale, convex, p.shape);
            return;
        }
        auto compound = std::make_unique<btCompoundShape>(true, int(p.parts.size()));
        Quat invRot = p.node->Rotation().Inverse();
        for (Collider* c : p.parts) {
            SceneNode& cn = c->Node();
            btCollisionShape* child = BuildColliderShape(*c, cn.LossyScale(), convex, p.shape);
            Vec3 worldCenter = cn.TransformPoint(c->Center());
            Vec3 local = invRot * (worldCenter - p.node->Position());
            compound->addChildShape(MakeTransform(local, invRot * cn.Rotation()), child);
        }
        p.shape.root = compound.get();
        p.shape.compound = true;
        p.shape.shapes.push_back(std::move(compound));
    }

    void BuildBody(Rigidbody& body, const std::vector<Collider*>& parts, Vec3 gravity, float dt) {
        auto p = std::make_unique<Proxy>();
        p->key = body.InstanceId();
        p->body = &body;
        p->parts = parts;
        p->node = &body.Node();
        p->layer = p->node->Layer();
        p->syncedScale = p->node->LossyScale();
        if (parts.empty()) {
            auto empty = std::make_unique<btCompoundShape>();
            p->shape.root = empty.get();
            p->shape.shapes.push_back(std::move(empty));
        } else {
            BuildShape(*p, true);
        }
        p->syncedPos = p->node->Position();
        p->syncedRot = p->node->Rotation();
        p->motion = std::make_unique<btDefaultMotionState>(MakeTransform(p->syncedPos, p->syncedRot));
        btRigidBody::btRigidBodyConstructionInfo info(body.IsKinematic() ? 0 : body.Mass(), p->motion.get(),
                                                      p->shape.root);
        auto rb = std::make_unique<btRigidBody>(info);
        rb->setUserPointer(p.get());
        rb->setActivationState(DISABLE_DEACTIVATION);
        p->object = std::move(rb);
        body.PendingState().settingsChanged = true;
        body.PendingState().velocityChanged = true;
        world.addRigidBody(p->Rigid());
        ApplySettings(*p, gravity, dt);
        proxies[p->key] = std::move(p);
    }

    void BuildAlone(Collider& collider) {
        auto p = std::make_unique<Proxy>();
        p->key = collider.InstanceId();
        p->parts = {&collider};
        p->trigger = collider.IsTrigger();
        p->followsBody = collider.AttachedRigidbody() != nullptr;
        p->node = &collider.Node();
        p->layer = p->node->Layer();
        BuildShape(*p, false);
        p->syncedPos = p->node->Position();
        p->syncedRot = p->node->Rotation();
        auto obj = std::make_unique<btCollisionObject>();
        obj->setCollisionShape(p->shape.root);
        obj->setWorldTransform(MakeTransform(p->syncedPos, p->syncedRot));
        obj->setInterpolationWorldTransform(obj->getWorldTransform());
        obj->setUserPointer(p.get());
        obj->setFriction(collider.Material().friction);
        obj->setRestitution(collider.Material().bounciness);
        int flags = obj->getCollisionFlags();
        if (p->trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        int group = btBroadphaseProxy::StaticFilter;
        int mask = btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter;
        if (p->followsBody) {
            flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
            group = btBroadphaseProxy::KinematicFilter;
            mask = btBroadphaseProxy::AllFilter;
        } else {
            flags |= btCollisionObject::CF_STATIC_OBJECT;
        }
        obj->setCollisionFlags(flags);
        p->object = std::move(obj);
        world.addCollisionObject(p->object.get(), group, mask);
        proxies[p->key] = std::move(p);
    }

    static btVector3 LinearFactor(uint32_t c) {
        return {c & kFreezePositionX ? 0.f : 1.f, c & kFreezePositionY ? 0.f : 1.f, c & kFreezePositionZ ? 0.f : 1.f};
    }
    static btVector3 AngularFactor(uint32_t c) {
        return {c & kFreezeRotationX ? 0.f : 1.f, c & kFreezeRotationY ? 0.f : 1.f, c & kFreezeRotationZ ? 0.f : 1.f};
    }

    void ApplySettings(Proxy& p, Vec3 gravity, float dt) {
        Rigidbody& body = *p.body;
        btRigidBody* rb = p.Rigid();
        auto& pending = body.PendingState();
        if (pending.settingsChanged) {
            pending.settingsChanged = false;
            int flags = rb->getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
            if (body.IsKinematic()) {
                flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
                rb->setMassProps(0, btVector3(0, 0, 0));
            } else {
                btVector3 inertia(0, 0, 0);
                if (!p.parts.empty()) p.shape.root->calculateLocalInertia(body.Mass(), inertia);
                else inertia = btVector3(1, 1, 1) * body.Mass() * btScalar(0.1);
                rb->setMassProps(body.Mass(), inertia);
            }
            rb->setCollisionFlags(flags);
            rb->updateInertiaTensor();
            rb->setDamping(BulletDamping(body.Drag(), dt), BulletDamping(body.AngularDrag(), dt));
            rb->setLinearFactor(LinearFactor(body.Constraints()));
            rb->setAngularFactor(AngularFactor(body.Constraints()));
            if (body.UseGravity()) {
                rb->setFlags(rb->getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
                rb->setGravity(ToBt(gravity));
            } else {
                rb->setFlags(rb->getFlags() | BT_DISABLE_WORLD_GRAVITY);
                rb->setGravity(btVector3(0, 0, 0));
            }
            if (!p.parts.empty()) {
                rb->setFriction(p.parts[0]->Material().friction);
                rb->setRestitution(p.parts[0]->Material().bounciness);
            }
            // Re-insert so the broadphase filter groups match the new static/kinematic state.
            world.removeRigidBody(rb);
            world.addRigidBody(rb);
        }
        if (pending.velocityChanged) {
            pending.velocityChanged = false;
            rb->setLinearVelocity(ToBt(body.Velocity()));
            rb->setAngularVelocity(ToBt(body.AngularVelocity()));
        }
    }

    // ---- per step ----

    void UpdateLayer(Proxy& p) {
        int layer = p.node->Layer();
        if (layer == p.layer) return;
        p.layer = layer;
        if (btBroadphaseProxy* h = p.object->getBroadphaseHandle())
            broadphase.getOverlappingPairCache()->cleanProxyFromPairs(h, &dispatcher);
    }

    // Pushes node placements, settings, forces and kinematic moves into Bullet.
    void PushState(Vec3 gravity, float dt) {
        std::vector<int64_t> rescaled;
        for (auto& [key, pp] : proxies) {
            Proxy& p = *pp;
            UpdateLayer(p);
            if (!(p.node->LossyScale() == p.syncedScale)) { rescaled.push_back(key); continue; }
            Vec3 pos = p.node->Position();
            Quat rot = p.node->Rotation();
            bool moved = !(pos.x == p.syncedPos.x && pos.y == p.syncedPos.y && pos.z == p.syncedPos.z &&
                           rot.x == p.syncedRot.x && rot.y == p.syncedRot.y && rot.z == p.syncedRot.z &&
                           rot.w == p.syncedRot.w);
            if (!p.body) {
                if (moved) {
                    p.object->setWorldTransform(MakeTransform(pos, rot));
                    p.object->setInterpolationWorldTransform(p.object->getWorldTransform());
                    world.updateSingleAabb(p.object.get());
                    p.syncedPos = pos;
                    p.syncedRot = rot;
                }
                continue;
            }
            ApplySettings(p, gravity, dt);
            btRigidBody* rb = p.Rigid();
            auto& pending = p.body->PendingState();
            if (pending.hasMovePosition) pos = pending.movePosition, moved = true;
            if (pending.hasMoveRotation) rot = pending.moveRotation, moved = true;
            pending.hasMovePosition = pending.hasMoveRotation = false;
            p.preStepVelocity = p.body->IsKinematic() ? (pos - p.syncedPos) / dt : FromBt(rb->getLinearVelocity());
            if (p.body->IsKinematic()) {
                // Bullet derives the kinematic velocity from the motion state's new placement.
                p.motion->setWorldTransform(MakeTransform(pos, rot));
            } else if (moved) {
                btTransform t = MakeTransform(pos, rot);
                rb->setWorldTransform(t);
                rb->setInterpolationWorldTransform(t);
                p.motion->setWorldTransform(t);
            }
            p.syncedPos = pos;
            p.syncedRot = rot;
            if (!p.body->IsKinematic()) {
                if (!(pending.force == Vec3{})) rb->applyCentralForce(ToBt(pending.force));
                if (!(pending.impulse == Vec3{})) rb->applyCentralImpulse(ToBt(pending.impulse));
                if (!(pending.torque == Vec3{})) rb->applyTorque(ToBt(pending.torque));
                if (!(pending.angularImpulse == Vec3{})) rb->applyTorqueImpulse(ToBt(pending.angularImpulse));
            }
            pending.force = pending.impulse = pending.torque = pending.angularImpulse = Vec3{};
        }
        for (int64_t key : rescaled) {
            // A scale change rebuilds the shape; the rebuild reads the node's placement afresh.
            for (Collider* c : proxies[key]->parts) dirtyColliders.insert(c->InstanceId());
            structureDirty = true;
        }
        if (!rescaled.empty()) {
            SyncStructure(gravity, dt);
            PushState(gravity, dt);
        }
    }

    // Writes simulated bodies back to their nodes and kinematic targets to theirs.
    void PullState() {
        for (auto& [key, pp] : proxies) {
            Proxy& p = *pp;
            if (!p.body) continue;
            btRigidBody* rb = p.Rigid();
            uint32_t c = p.body->Constraints();
            Vec3 pos, vel, ang;
            Quat rot;
            if (p.body->IsKinematic()) {
                pos = p.syncedPos;
                rot = p.syncedRot;
            } else {
                const btTransform& t = rb->getWorldTransform();
                pos = FromBt(t.getOrigin());
                rot = FromBt(t.getRotation());
                vel = FromBt(rb->getLinearVelocity());
                ang = FromBt(rb->getAngularVelocity());
                // Locks are exact: solver drift on a locked axis is undone.
                for (int axis = 0; axis < 3; ++axis)
                    if (c & (uint32_t(kFreezePositionX) << axis)) { pos[axis] = p.syncedPos[axis]; vel[axis] = 0; }
                for (int axis = 0; axis < 3; ++axis)
                    if (c & (uint32_t(kFreezeRotationX) << axis)) ang[axis] = 0;
                if ((c & kFreezeRotation) == kFreezeRotation) rot = p.syncedRot;
                if (c) {
                    btTransform fixed = MakeTransform(pos, rot);
                    rb->setWorldTransform(fixed);
                    rb->setInterpolationWorldTransform(fixed);
                    rb->setLinearVelocity(ToBt(vel));
                    rb->setAngularVelocity(ToBt(ang));
                }
            }
            p.node->SetPosition(pos);
            p.node->SetRotation(rot);
            p.syncedPos = p.node->Position();
            p.syncedRot = p.node->Rotation();
            p.body->StoreSimulatedVelocity(vel, ang);
        }
        // Standalone triggers under a body follow their node, which may just have moved.
        for (auto& [key, pp] : proxies) {
            Proxy& p = *pp;
            if (p.body || !p.followsBody) continue;
            Vec3 pos = p.node->Position();
            Quat rot = p.node->Rotation();
            p.object->setWorldTransform(MakeTransform(pos, rot));
            p.object->setInterpolationWorldTransform(p.object->getWorldTransform());
            world.updateSingleAabb(p.object.get());
            p.syncedPos = pos;
            p.syncedRot = rot;
        }
    }

    // Touching collider pairs, read from the contact manifolds of the step just run.
    std::map<PairKey, TouchInfo> ReadTouches() {
        std::map<PairKey, TouchInfo> out;
        std::set<PairKey> nearNow;
        int n = dispatcher.getNumManifolds();
        for (int i = 0; i < n; ++i) {
            btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
            auto* pa = static_cast<Proxy*>(m->getBody0()->getUserPointer());
            auto* pb = static_cast<Proxy*>(m->getBody1()->getUserPointer());
            if (!pa || !pb) continue;
            for (int k = 0; k < m->getNumContacts(); ++k) {
                const btManifoldPoint& pt = m->getContactPoint(k);
                Collider* ca = pa->PartAt(pt.m_index0);
                Collider* cb = pb->PartAt(pt.m_index1);
                if (!ca || !cb || ca == cb) continue;
                bool trigger = ca->IsTrigger() || cb->IsTrigger();
                PairKey key = KeyOf(*ca, *cb);
                if (ignoredPairs.count(key)) continue;
                bool swapped = ca->InstanceId() > cb->InstanceId();
                Proxy* first = swapped ? pb : pa;
                Proxy* second = swapped ? pa : pb;
                if (pt.getDistance() > (trigger ? btScalar(0) : kContactSlop)) {
                    // Bullet already slows bodies that are about to touch: keep the speed they had
                    // when the contact first showed up, which is the speed of the impact.
                    if (!trigger) approach.try_emplace(key, first->preStepVelocity - second->preStepVelocity);
                    nearNow.insert(key);
                    continue;
                }
                nearNow.insert(key);
                TouchInfo& info = out[key];
                info.a = swapped ? cb : ca;
                info.b = swapped ? ca : cb;
                info.trigger = trigger;
                if (trigger) continue;
                auto seen = approach.find(key);
                info.relativeVelocity = seen != approach.end() ? seen->second
                                                               : first->preStepVelocity - second->preStepVelocity;
                // Bullet's normal points from body 1 toward body 0.
                Vec3 normal = FromBt(pt.m_normalWorldOnB);
                ContactPoint cp;
                cp.normal = swapped ? -normal : normal;
                cp.point = FromBt(swapped ? pt.getPositionWorldOnA() : pt.getPositionWorldOnB());
                cp.separation = float(pt.getDistance());
                info.contactsOnA.push_back(cp);
            }
        }
        // The impact speed is only needed until the pair touches or drifts apart.
        for (auto it = approach.begin(); it != approach.end();) {
            if (!nearNow.count(it->first) || (out.count(it->first) && pairs.count(it->first))) it = approach.erase(it);
            else ++it;
        }
        return out;
    }
};

// ---------------------------------------------------------------------------------------------

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {
    impl_->world.setGravity(ToBt(gravity_));
}

PhysicsWorld::~PhysicsWorld() = default;

PhysicsWorld& PhysicsWorld::Current() { return Engine::Current().RequireSystem<PhysicsWorld>(); }

void PhysicsWorld::SetGravity(Vec3 gravity) {
    gravity_ = gravity;
    impl_->world.setGravity(ToBt(gravity));  // reaches every body that uses gravity
}

void PhysicsWorld::OnFixedStep(float dt) { Simulate(dt); }

namespace {

void SendTo(SceneNode& node, const std::function<void(Component&)>& call) {
    std::vector<Ref<Component>> targets;
    targets.reserve(node.Components().size());
    for (const auto& c : node.Components()) targets.emplace_back(c.get());
    for (Ref<Component>& ref : targets)
        if (Component* c = ref.Get(); c && c->IsActiveAndEnabled()) call(*c);
}

// The nodes told about a pair on the side of `self`: its node, then its body's node if different.
void ForEachTarget(Collider& self, const std::function<void(SceneNode&)>& fn) {
    SceneNode* own = &self.Node();
    Rigidbody* body = self.AttachedRigidbody();
    fn(*own);
    if (body && &body->Node() != own) fn(body->Node());
}

// Tells both sides of a pair; `contactsOnA` have normals toward a.
void Deliver(Phase phase, Collider* a, Collider* b, bool trigger, const std::vector<ContactPoint>& contactsOnA,
             Vec3 relativeVelocityOfA) {
    if (!a || !b) return;
    Ref<Collider> refA(a), refB(b);
    for (int side = 0; side < 2; ++side) {
        Collider* self = side == 0 ? refA.GetEvenIfDestroyed() : refB.GetEvenIfDestroyed();
        Collider* other = side == 0 ? refB.GetEvenIfDestroyed() : refA.GetEvenIfDestroyed();
        if (!self || !other) return;
        if (trigger) {
            ForEachTarget(*self, [&](SceneNode& node) {
                SendTo(node, [&](Component& c) {
                    if (phase == Phase::Enter) c.OnTriggerEnter(*other);
                    else if (phase == Phase::Stay) c.OnTriggerStay(*other);
                    else c.OnTriggerExit(*other);
                });
            });
            continue;
        }
        Collision collision;
        collision.collider = other;
        collision.rigidbody = other->AttachedRigidbody();
        collision.node = &other->Node();
        collision.relativeVelocity = side == 0 ? relativeVelocityOfA : -relativeVelocityOfA;
        collision.contacts = contactsOnA;
        if (side == 1)
            for (ContactPoint& cp : collision.contacts) cp.normal = -cp.normal;
        ForEachTarget(*self, [&](SceneNode& node) {
            SendTo(node, [&](Component& c) {
                if (phase == Phase::Enter) c.OnCollisionEnter(collision);
                else if (phase == Phase::Stay) c.OnCollisionStay(collision);
                else c.OnCollisionExit(collision);
            });
        });
    }
}

}  // namespace

void PhysicsWorld::Simulate(float dt) {
    Impl& m = *impl_;
    if (dt <= 0) return;
    m.SyncStructure(gravity_, dt);
    if (m.jointsDirty) m.RebuildJoints();
    m.PushState(gravity_, dt);
    // One step of exactly dt: with no substep limit Bullet never carries time over between calls.
    m.world.stepSimulation(dt, 0);
    m.PullState();

    std::map<PairKey, TouchInfo> touches = m.ReadTouches();
    std::vector<Event> events;
    auto prev = m.pairs.begin();
    for (auto& [key, info] : touches) {
        while (prev != m.pairs.end() && prev->first < key) {
            events.push_back({Phase::Exit, prev->first, prev->second.a, prev->second.b, prev->second.trigger, {}, {}});
            ++prev;
        }
        bool continues = prev != m.pairs.end() && prev->first == key;
        if (continues && prev->second.trigger != info.trigger) {
            events.push_back({Phase::Exit, key, prev->second.a, prev->second.b, prev->second.trigger, {}, {}});
            continues = false;
        }
        if (prev != m.pairs.end() && prev->first == key) ++prev;
        events.push_back({continues ? Phase::Stay : Phase::Enter, key, info.a, info.b, info.trigger,
                          std::move(info.contactsOnA), info.relativeVelocity});
    }
    for (; prev != m.pairs.end(); ++prev)
        events.push_back({Phase::Exit, prev->first, prev->second.a, prev->second.b, prev->second.trigger, {}, {}});

    m.pairs.clear();
    for (auto& [key, info] : touches) m.pairs[key] = PairState{info.a, info.b, info.trigger};

    for (Event& e : events) {
        // A pair ended meanwhile by a callback (collider disabled) already had its exit.
        if (e.phase != Phase::Exit && !m.pairs.count(e.key)) continue;
        Deliver(e.phase, e.a.GetEvenIfDestroyed(), e.b.GetEvenIfDestroyed(), e.trigger, e.contactsOnA,
                e.relativeVelocity);
    }
}

void PhysicsWorld::Impl::RebuildJoints() {
    jointsDirty = false;
    for (auto& c : constraints) world.removeConstraint(c.get());
    constraints.clear();
    for (auto& [id, joint] : joints) {
        if (!Live(joint)) continue;
        Rigidbody* own = joint->Node().GetComponent<Rigidbody>();
        auto ownIt = own ? proxyOfBody.find(own) : proxyOfBody.end();
        if (ownIt == proxyOfBody.end()) continue;
        btRigidBody* a = ownIt->second->Rigid();
        SceneNode& node = joint->Node();
        Vec3 axis = joint->Axis().Normalized();
        if (axis == Vec3{}) axis = Vec3::Right();
        // The twist range is centred by turning the joint frame about the twist axis.
        float low = std::min(joint->LowTwistLimit(), joint->HighTwistLimit());
        float high = std::max(joint->LowTwistLimit(), joint->HighTwistLimit());
        float mid = (low + high) * 0.5f;
        Quat frameRot = Quat::FromToRotation(Vec3::Right(), axis) * Quat::AngleAxis(mid, Vec3::Right());
        btTransform frameA = MakeTransform(joint->Anchor(), frameRot);
        btTransform jointWorld = MakeTransform(node.Position(), node.Rotation()) * frameA;
        std::unique_ptr<btConeTwistConstraint> constraint;
        Rigidbody* other = joint->ConnectedBody().Get();
        auto otherIt = other ? proxyOfBody.find(other) : proxyOfBody.end();
        if (otherIt != proxyOfBody.end()) {
            SceneNode& on = other->Node();
            btTransform frameB = MakeTransform(on.Position(), on.Rotation()).inverse() * jointWorld;
            constraint = std::make_unique<btConeTwistConstraint>(*a, *otherIt->second->Rigid(), frameA, frameB);
        } else {
            constraint = std::make_unique<btConeTwistConstraint>(*a, frameA);
        }
        constexpr float kRad = 3.14159265358979f / 180.0f;
        // Bullet's first swing span turns about the frame's z axis, the second about its y axis.
        constraint->setLimit(btScalar(joint->Swing2Limit() * kRad), btScalar(joint->Swing1Limit() * kRad),
                             btScalar((high - low) * 0.5f * kRad));
        world.addConstraint(constraint.get(), true);
        constraints.push_back(std::move(constraint));
    }
}

// ---- registration ----

void PhysicsWorld::Register(Collider& collider) {
    impl_->colliders[collider.InstanceId()] = &collider;
    impl_->dirtyColliders.insert(collider.InstanceId());
    impl_->structureDirty = true;
}

void PhysicsWorld::Unregister(Collider& collider) {
    Impl& m = *impl_;
    m.colliders.erase(collider.InstanceId());
    m.structureDirty = true;
    // Its pairs end now, while the collider is still in memory.
    std::vector<std::pair<PairKey, PairState>> ended;
    for (auto it = m.pairs.begin(); it != m.pairs.end();) {
        if (it->first.first == collider.InstanceId() || it->first.second == collider.InstanceId()) {
            ended.emplace_back(*it);
            it = m.pairs.erase(it);
        } else {
            ++it;
        }
    }
    for (auto& [key, state] : ended)
        Deliver(Phase::Exit, state.a.GetEvenIfDestroyed(), state.b.GetEvenIfDestroyed(), state.trigger, {}, {});
}

void PhysicsWorld::Register(Rigidbody& body) {
    impl_->bodies[body.InstanceId()] = &body;
    impl_->structureDirty = true;
}

void PhysicsWorld::Unregister(Rigidbody& body) {
    impl_->bodies.erase(body.InstanceId());
    impl_->structureDirty = true;
}

void PhysicsWorld::Register(CharacterJoint& joint) {
    impl_->joints[joint.InstanceId()] = &joint;
    impl_->jointsDirty = true;
}

void PhysicsWorld::Unregister(CharacterJoint& joint) {
    impl_->joints.erase(joint.InstanceId());
    impl_->jointsDirty = true;
}

void PhysicsWorld::ShapeChanged(Collider& collider) {
    impl_->dirtyColliders.insert(collider.InstanceId());
    impl_->structureDirty = true;
}

void PhysicsWorld::JointChanged() { impl_->jointsDirty = true; }

// ---- ignores ----

void PhysicsWorld::IgnoreCollision(const Collider& a, const Collider& b, bool ignore) {
    Impl& m = *impl_;
    PairKey key = KeyOf(a, b);
    if (ignore) m.ignoredPairs.insert(key);
    else m.ignoredPairs.erase(key);
    m.SyncStructure(gravity_, Engine::Current().Time().fixedDeltaTime);
    auto pa = m.proxyOfCollider.find(&a), pb = m.proxyOfCollider.find(&b);
    if (pa == m.proxyOfCollider.end() || pb == m.proxyOfCollider.end() || pa->second == pb->second) return;
    btBroadphaseProxy* ha = pa->second->object->getBroadphaseHandle();
    btBroadphaseProxy* hb = pb->second->object->getBroadphaseHandle();
    // The pair cache only filters new pairs: drop the current one so the filter is asked again.
    if (ha && hb) m.broadphase.getOverlappingPairCache()->removeOverlappingPair(ha, hb, &m.dispatcher);
}

bool PhysicsWorld::IsCollisionIgnored(const Collider& a, const Collider& b) const {
    return impl_->ignoredPairs.count(KeyOf(a, b)) > 0;
}

void PhysicsWorld::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    if (layerA < 0 || layerA >= Layers::kCount || layerB < 0 || layerB >= Layers::kCount)
        throw std::out_of_range("Physics::IgnoreLayerCollision: layers must be in 0..31");
    Impl& m = *impl_;
    auto set = [&](int x, int y) {
        if (ignore) m.layerIgnore[x] |= 1u << y;
        else m.layerIgnore[x] &= ~(1u << y);
    };
    set(layerA, layerB);
    set(layerB, layerA);
    // Existing pairs of those layers are dropped so the filter decides afresh.
    for (auto& [key, p] : m.proxies)
        if (p->layer == layerA || p->layer == layerB)
            if (btBroadphaseProxy* h = p->object->getBroadphaseHandle())
                m.broadphase.getOverlappingPairCache()->cleanProxyFromPairs(h, &m.dispatcher);
}

bool PhysicsWorld::IsLayerCollisionIgnored(int layerA, int layerB) const {
    if (layerA < 0 || layerA >= Layers::kCount || layerB < 0 || layerB >= Layers::kCount) return false;
    return (impl_->layerIgnore[layerA] >> layerB) & 1u;
}

// ---- queries ----

namespace {

bool Accepts(const Collider& c, uint32_t mask, bool hitTriggers) {
    if (!(mask & Layers::MaskOf(c.Node().Layer()))) return false;
    return hitTriggers || !c.IsTrigger();
}

bool HitTriggers(QueryTriggerInteraction q, bool global) {
    return q == QueryTriggerInteraction::Collide || (q == QueryTriggerInteraction::UseGlobal && global);
}

struct RawHit {
    const btCollisionObject* object;
    int child;
    btScalar fraction;
    btVector3 point, normal;
};

struct AllRayHits : btCollisionWorld::RayResultCallback {
    btVector3 from, to;
    std::vector<RawHit> hits;
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                         : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        hits.push_back({r.m_collisionObject, child, r.m_hitFraction, from.lerp(to, r.m_hitFraction), n});
        return m_closestHitFraction;  // stays 1: every hit along the ray is wanted
    }
};

// The nearest hit that passes the mask and trigger policy; shortens the ray as hits come in.
struct NearestRayHit : btCollisionWorld::RayResultCallback {
    btVector3 from, to;
    uint32_t mask = 0;
    bool triggers = true;
    bool found = false;
    RawHit best{};
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        auto* proxy = static_cast<const Proxy*>(r.m_collisionObject->getUserPointer());
        int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        Collider* c = proxy ? proxy->PartAt(child) : nullptr;
        if (!c || !Accepts(*c, mask, triggers) || r.m_hitFraction >= m_closestHitFraction) return m_closestHitFraction;
        btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                         : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        best = {r.m_collisionObject, child, r.m_hitFraction, from.lerp(to, r.m_hitFraction), n};
        found = true;
        m_closestHitFraction = r.m_hitFraction;
        return r.m_hitFraction;
    }
};

struct AllSweepHits : btCollisionWorld::ConvexResultCallback {
    std::vector<RawHit> hits;
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                         : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        hits.push_back({r.m_hitCollisionObject, child, r.m_hitFraction, r.m_hitPointLocal, n});
        return m_closestHitFraction;
    }
};

struct OverlapHits : btCollisionWorld::ContactResultCallback {
    const btCollisionObject* self = nullptr;
    std::vector<std::pair<const btCollisionObject*, int>> hits;
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                             const btCollisionObjectWrapper* w1, int, int index1) override {
        if (cp.getDistance() > 0) return 0;
        if (w0->getCollisionObject() == self) hits.emplace_back(w1->getCollisionObject(), index1);
        else hits.emplace_back(w0->getCollisionObject(), index0);
        return 0;
    }
};

// One hit per collider (its nearest), nearest first, ties by collider instance id.
std::vector<RaycastHit> ResolveHits(const std::vector<RawHit>& raw, float length, uint32_t mask, bool triggers) {
    std::map<int64_t, RaycastHit> best;
    for (const RawHit& h : raw) {
        auto* proxy = static_cast<const Proxy*>(h.object->getUserPointer());
        if (!proxy) continue;
        Collider* c = proxy->PartAt(h.child);
        if (!c || !Accepts(*c, mask, triggers)) continue;
        float distance = float(h.fraction) * length;
        auto it = best.find(c->InstanceId());
        if (it != best.end() && it->second.distance <= distance) continue;
        RaycastHit hit;
        hit.point = FromBt(h.point);
        hit.normal = FromBt(h.normal).Normalized();
        hit.distance = distance;
        hit.collider = c;
        hit.rigidbody = c->AttachedRigidbody();
        hit.node = &c->Node();
        best[c->InstanceId()] = hit;
    }
    std::vector<std::pair<int64_t, RaycastHit>> sorted(best.begin(), best.end());
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const auto& x, const auto& y) { return x.second.distance < y.second.distance; });
    std::vector<RaycastHit> out;
    out.reserve(sorted.size());
    for (auto& [id, hit] : sorted) out.push_back(hit);
    return out;
}

float QueryLength(float maxDistance) {
    if (!(maxDistance > 0)) return 0;
    return std::min(maxDistance, 10000.0f);
}

}  // namespace

std::vector<RaycastHit> PhysicsWorld::RaycastAll(Vec3 origin, Vec3 direction, float maxDistance, uint32_t layerMask,
                                                 QueryTriggerInteraction triggers) {
    impl_->SyncStructure(gravity_, Engine::Current().Time().fixedDeltaTime);
    Vec3 dir = direction.Normalized();
    float length = QueryLength(maxDistance);
    if (dir == Vec3{} || length <= 0) return {};
    AllRayHits cb;
    cb.from = ToBt(origin);
    cb.to = ToBt(origin + dir * length);
    impl_->world.rayTest(cb.from, cb.to, cb);
    return ResolveHits(cb.hits, length, layerMask, HitTriggers(triggers, queriesHitTriggers_));
}

std::optional<RaycastHit> PhysicsWorld::Raycast(Vec3 origin, Vec3 direction, float maxDistance, uint32_t layerMask,
                                                QueryTriggerInteraction triggers) {
    impl_->SyncStructure(gravity_, Engine::Current().Time().fixedDeltaTime);
    Vec3 dir = direction.Normalized();
    float length = QueryLength(maxDistance);
    if (dir == Vec3{} || length <= 0) return std::nullopt;
    NearestRayHit cb;
    cb.from = ToBt(origin);
    cb.to = ToBt(origin + dir * length);
    cb.mask = layerMask;
    cb.triggers = HitTriggers(triggers, queriesHitTriggers_);
    impl_->world.rayTest(cb.from, cb.to, cb);
    if (!cb.found) return std::nullopt;
    auto hits = ResolveHits({cb.best}, length, layerMask, cb.triggers);
    if (hits.empty()) return std::nullopt;
    return hits.front();
}

std::vector<RaycastHit> PhysicsWorld::BoxCastAll(Vec3 center, Vec3 halfExtents, Vec3 direction, Quat orientation,
                                                 float maxDistance, uint32_t layerMask,
                                                 QueryTriggerInteraction triggers) {
    impl_->SyncStructure(gravity_, Engine::Current().Time().fixedDeltaTime);
    Vec3 dir = direction.Normalized();
    float length = QueryLength(maxDistance);
    if (dir == Vec3{} || length <= 0) return {};
    btBoxShape box(ToBt(Vec3{std::max(std::fabs(halfExtents.x), 1e-3f), std::max(std::fabs(halfExtents.y), 1e-3f),
                             std::max(std::fabs(halfExtents.z), 1e-3f)}));
    AllSweepHits cb;
    btTransform from = MakeTransform(center, orientation.Normalized());
    btTransform to = MakeTransform(center + dir * length, orientation.Normalized());
    impl_->world.convexSweepTest(&box, from, to, cb);
    return ResolveHits(cb.hits, length, layerMask, HitTriggers(triggers, queriesHitTriggers_));
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(Vec3 center, float radius, uint32_t layerMask,
                                                   QueryTriggerInteraction triggers) {
    impl_->SyncStructure(gravity_, Engine::Current().Time().fixedDeltaTime);
    btSphereShape sphere(std::max(radius, 1e-4f));
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(MakeTransform(center, Quat::Identity()));
    OverlapHits cb;
    cb.self = &probe;
    impl_->world.contactTest(&probe, cb);
    bool hitTriggers = HitTriggers(triggers, queriesHitTriggers_);
    std::map<int64_t, Collider*> found;
    for (auto& [object, child] : cb.hits) {
        auto* proxy = static_cast<const Proxy*>(object->getUserPointer());
        if (!proxy) continue;
        Collider* c = proxy->PartAt(child);
        if (c && Accepts(*c, layerMask, hitTriggers)) found[c->InstanceId()] = c;
    }
    std::vector<Collider*> out;
    out.reserve(found.size());
    for (auto& [id, c] : found) out.push_back(c);
    return out;
}

}  // namespace platform

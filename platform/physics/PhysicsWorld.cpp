#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <functional>
#include <stdexcept>

#include "platform/physics/CharacterJoint.h"
#include "platform/physics/PhysicsWorldImpl.h"
#include "platform/physics/TriggerOverlap.h"

namespace platform {

namespace {

// Calls fn(shape, world placement, collider) for each collider shape of a collision object.
template <typename Fn>
void ForEachPart(const Proxy& p, const btCollisionObject& object, Fn&& fn) {
    const btTransform& world = object.getWorldTransform();
    if (!p.shape.compound) {
        fn(*object.getCollisionShape(), world, p.PartAt(0));
        return;
    }
    const auto& compound = static_cast<const btCompoundShape&>(*object.getCollisionShape());
    for (int i = 0; i < compound.getNumChildShapes(); ++i)
        fn(*compound.getChildShape(i), world * compound.getChildTransform(i), p.PartAt(i));
}

// Records the touching collider pairs of two objects when every shape pair of them has an
// overlap-only test; false (nothing recorded) when some pair needs Bullet's contact test.
bool TouchByOverlap(const Proxy& pa, const btCollisionObject& a, const Proxy& pb, const btCollisionObject& b,
                    std::vector<std::pair<Collider*, Collider*>>& touches) {
    bool covered = true;
    ForEachPart(pa, a, [&](const btCollisionShape& sa, const btTransform&, Collider*) {
        ForEachPart(pb, b, [&](const btCollisionShape& sb, const btTransform&, Collider*) {
            covered = covered && ShapesTouchCovered(sa, sb);
        });
    });
    if (!covered) return false;
    ForEachPart(pa, a, [&](const btCollisionShape& sa, const btTransform& ta, Collider* ca) {
        ForEachPart(pb, b, [&](const btCollisionShape& sb, const btTransform& tb, Collider* cb) {
            if (ShapesTouch(sa, ta, sb, tb).value_or(false)) touches.emplace_back(ca, cb);
        });
    });
    return true;
}

}  // namespace

void PhysicsDispatcher::NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                                     const btDispatcherInfo& info) {
    auto* a = static_cast<btCollisionObject*>(pair.m_pProxy0->m_clientObject);
    auto* b = static_cast<btCollisionObject*>(pair.m_pProxy1->m_clientObject);
    auto* pa = static_cast<const Proxy*>(a->getUserPointer());
    auto* pb = static_cast<const Proxy*>(b->getUserPointer());
    if (pa && pb && (pa->trigger || pb->trigger) && !pair.m_algorithm) {
        if (!dispatcher.needsCollision(a, b)) return;
        auto& self = static_cast<PhysicsDispatcher&>(dispatcher);
        if (TouchByOverlap(*pa, *a, *pb, *b, self.triggerTouches)) return;
    }
    btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
}

// Touching collider pairs, read from the contact manifolds of the step just run.
std::map<PairKey, TouchInfo> PhysicsWorld::Impl::ReadTouches() {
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
            if (!ca || !cb || ca == cb || (pa->owner && pa->owner == pb->owner)) continue;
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
    for (auto [ca, cb] : dispatcher.triggerTouches) {
        // Parts of one body never pair: the broadphase filter keeps them apart.
        if (!ca || !cb || ca == cb) continue;
        PairKey key = KeyOf(*ca, *cb);
        if (ignoredPairs.count(key)) continue;
        TouchInfo& info = out[key];
        const bool swapped = ca->InstanceId() > cb->InstanceId();
        info.a = swapped ? cb : ca;
        info.b = swapped ? ca : cb;
        info.trigger = true;
    }
    // The impact speed is only needed until the pair touches or drifts apart.
    for (auto it = approach.begin(); it != approach.end();) {
        if (!nearNow.count(it->first) || (out.count(it->first) && pairs.count(it->first))) it = approach.erase(it);
        else ++it;
    }
    return out;
}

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
                node.ForEachActiveComponent([&](Component& c) {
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
            node.ForEachActiveComponent([&](Component& c) {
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
    m.dispatcher.triggerTouches.clear();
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
    DropConstraints();
    jointsDirty = false;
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

}  // namespace platform

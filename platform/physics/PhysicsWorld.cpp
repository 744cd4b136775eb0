#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <array>
#include <stdexcept>

#include "platform/physics/CharacterJoint.h"
#include "platform/physics/detail/TriggerOverlap.h"
#include "platform/physics/detail/PhysicsWorldImpl.h"

namespace platform {

namespace {

// Calls fn(shape, world placement, child index) for each collider shape of a collision object.
template <typename Fn>
void ForEachPart(const Proxy& p, const btCollisionObject& object, Fn&& fn) {
    const btTransform& world = object.getWorldTransform();
    if (!p.shape.compound) {
        fn(*object.getCollisionShape(), world, 0);
        return;
    }
    const auto& compound = static_cast<const btCompoundShape&>(*object.getCollisionShape());
    for (int i = 0; i < compound.getNumChildShapes(); ++i)
        fn(*compound.getChildShape(i), world * compound.getChildTransform(i), i);
}

// Records the touching collider pairs of two objects when every shape pair of them has an
// overlap-only test; false (nothing recorded) when some pair needs Bullet's contact test.
bool TouchByOverlap(const Proxy& pa, const btCollisionObject& a, const Proxy& pb, const btCollisionObject& b,
                    std::vector<TriggerTouch>& touches) {
    if (!pa.shape.compound && !pb.shape.compound) {
        // One shape each: the copies kept on the proxies answer without reading the shapes.
        if (!ShapesTouchCovered(pa.overlap, pb.overlap)) return false;
        if (ShapesTouch(pa.overlap, a.getWorldTransform(), pb.overlap, b.getWorldTransform()).value_or(false)) {
            Collider* ca = pa.PartAt(0);
            Collider* cb = pb.PartAt(0);
            touches.push_back({ca, cb, pa.PartIdAt(0), pb.PartIdAt(0),
                               uint8_t(pa.NotifiedCallbacksOf(ca) | pb.NotifiedCallbacksOf(cb))});
        }
        return true;
    }
    bool covered = true;
    ForEachPart(pa, a, [&](const btCollisionShape& sa, const btTransform&, int) {
        ForEachPart(pb, b, [&](const btCollisionShape& sb, const btTransform&, int) {
            covered = covered && ShapesTouchCovered(sa, sb);
        });
    });
    if (!covered) return false;
    ForEachPart(pa, a, [&](const btCollisionShape& sa, const btTransform& ta, int ia) {
        ForEachPart(pb, b, [&](const btCollisionShape& sb, const btTransform& tb, int ib) {
            if (!ShapesTouch(sa, ta, sb, tb).value_or(false)) return;
            Collider* ca = pa.PartAt(ia);
            Collider* cb = pb.PartAt(ib);
            touches.push_back({ca, cb, pa.PartIdAt(ia), pb.PartIdAt(ib),
                               uint8_t(pa.NotifiedCallbacksOf(ca) | pb.NotifiedCallbacksOf(cb))});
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
    if (pa && pb && (pa->trigger || pb->trigger)) {
        auto& self = static_cast<PhysicsDispatcher&>(dispatcher);
        if (!pair.m_algorithm) {
            if (!dispatcher.needsCollision(a, b)) return;
            if (TouchByOverlap(*pa, *a, *pb, *b, self.triggerTouches)) return;
        } else {
            // A trigger asks whether the shapes touch now. Bullet's manifold keeps points from
            // earlier steps, and one left behind by a body that has gone on can still read as
            // touching (the pair then left a step late): only this step's points may answer.
            self.triggerManifolds.resize(0);
            pair.m_algorithm->getAllContactManifolds(self.triggerManifolds);
            for (int i = 0; i < self.triggerManifolds.size(); ++i) self.triggerManifolds[i]->clearManifold();
        }
    }
    btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
}

namespace {

void Prefetch(const void* address) { __builtin_prefetch(address, 0, 1); }

// The parts of a collision object that the near callback reads: its placement, then its shape,
// flags and activation, then its user pointer and collision check list.
void PrefetchObject(const btBroadphaseProxy* proxy) {
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    const auto* bytes = reinterpret_cast<const char*>(object);
    Prefetch(bytes);
    Prefetch(bytes + 64);
    Prefetch(bytes + 200);
    Prefetch(bytes + 280);
}

void PrefetchProxyOf(const btBroadphaseProxy* proxy) {
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (const auto* p = static_cast<const Proxy*>(object->getUserPointer())) {
        Prefetch(p);
        Prefetch(reinterpret_cast<const char*>(p) + 64);
    }
}

const Proxy* ProxyOf(const btBroadphaseProxy* proxy) {
    return static_cast<const Proxy*>(static_cast<const btCollisionObject*>(proxy->m_clientObject)->getUserPointer());
}

// Both sides' shapes where the pair will read them: a trigger pair of single shapes that the
// overlap test covers reads the copies on the proxies instead.
void PrefetchShapesOf(const btBroadphasePair& pair) {
    const Proxy* a = ProxyOf(pair.m_pProxy0);
    const Proxy* b = ProxyOf(pair.m_pProxy1);
    if (a && b && (a->trigger || b->trigger) && !a->shape.compound && !b->shape.compound &&
        ShapesTouchCovered(a->overlap, b->overlap))
        return;
    Prefetch(static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject)->getCollisionShape());
    Prefetch(static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject)->getCollisionShape());
}

void PrefetchPartsOf(const btBroadphaseProxy* proxy) {
    if (const Proxy* p = ProxyOf(proxy)) Prefetch(p->parts.data());
}

}  // namespace

void PhysicsDispatcher::dispatchAllCollisionPairs(btOverlappingPairCache* pairCache, const btDispatcherInfo& info,
                                                  btDispatcher* dispatcher) {
    if (info.m_deterministicOverlappingPairs) {
        btCollisionDispatcher::dispatchAllCollisionPairs(pairCache, info, dispatcher);
        return;
    }
    // In a large scene the pairs' objects are spread over memory and each pair waits on a chain
    // of loads (pair → broadphase proxy → object → our proxy → its parts): the chain of a pair
    // further ahead is started one link at a time while this pair is handled.
    constexpr int kProxies = 24, kObjects = 15, kOwnProxies = 10, kShapes = 6, kParts = 3;
    btBroadphasePairArray& pairs = pairCache->getOverlappingPairArray();
    for (int i = 0; i < pairs.size(); ++i) {
        // Both sides of the pair `ahead` places on, through `fetch`, when there is one.
        auto fetchAhead = [&](int ahead, auto fetch) {
            if (i + ahead >= pairs.size()) return;
            fetch(pairs[i + ahead].m_pProxy0);
            fetch(pairs[i + ahead].m_pProxy1);
        };
        fetchAhead(kProxies, Prefetch);
        fetchAhead(kObjects, PrefetchObject);
        fetchAhead(kOwnProxies, PrefetchProxyOf);
        if (i + kShapes < pairs.size()) PrefetchShapesOf(pairs[i + kShapes]);
        fetchAhead(kParts, PrefetchPartsOf);
        (*getNearCallback())(pairs[i], *this, info);
    }
}

// Touching collider pairs of the step just run, from the contact manifolds and the trigger overlaps.
void PhysicsWorld::Impl::ReadTouches() {
    touchRecords.clear();
    nearNow.clear();
    // `idA` and `idB` are the instance ids of `ca` and `cb`.
    auto recordById = [&](Collider* ca, int64_t idA, Collider* cb, int64_t idB, bool trigger,
                          uint8_t notified) -> TouchRecord& {
        const bool swapped = idA > idB;
        TouchRecord& r = touchRecords.emplace_back();
        r.key = swapped ? PairKey{idB, idA} : PairKey{idA, idB};
        r.a = swapped ? cb : ca;
        r.b = swapped ? ca : cb;
        r.trigger = trigger;
        r.notified = notified;
        return r;
    };
    auto record = [&](Collider* ca, Collider* cb, bool trigger) -> TouchRecord& {
        return recordById(ca, ca->InstanceId(), cb, cb->InstanceId(), trigger, kCallsAll);
    };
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
            nearNow.push_back(key);
            if (pt.getDistance() > (trigger ? btScalar(0) : kContactSlop)) {
                // Bullet already slows bodies that are about to touch: keep the speed they had
                // when the contact first showed up, which is the speed of the impact.
                if (!trigger) approach.try_emplace(key, first->preStepVelocity - second->preStepVelocity);
                continue;
            }
            TouchRecord& r = record(ca, cb, trigger);
            if (trigger) continue;
            auto seen = approach.find(key);
            r.relativeVelocity = seen != approach.end() ? seen->second : first->preStepVelocity - second->preStepVelocity;
            // Bullet's normal points from body 1 toward body 0.
            Vec3 normal = FromBt(pt.m_normalWorldOnB);
            r.hasContact = true;
            r.contact.normal = swapped ? -normal : normal;
            r.contact.point = FromBt(swapped ? pt.getPositionWorldOnA() : pt.getPositionWorldOnB());
            r.contact.separation = float(pt.getDistance());
        }
    }
    // From the ids the overlap pass read off its proxies: a pair that goes on untold (a "stay"
    // nobody handles) never reads its colliders.
    for (const TriggerTouch& t : dispatcher.triggerTouches) {
        // Parts of one body never pair: the broadphase filter keeps them apart.
        if (!t.a || !t.b || t.a == t.b) continue;
        if (!ignoredPairs.empty() && ignoredPairs.count(t.idA < t.idB ? PairKey{t.idA, t.idB} : PairKey{t.idB, t.idA}))
            continue;
        recordById(t.a, t.idA, t.b, t.idB, true, t.notified);
    }

    // By pair, and within a pair in reading order. The small order entries are sorted, not the
    // records themselves.
    touchOrder.clear();
    bool packed = true;
    for (const TouchRecord& r : touchRecords)
        packed = packed && r.key.first >= 0 && r.key.second >= 0 && r.key.first <= INT64_C(0xFFFFFFFF) &&
                 r.key.second <= INT64_C(0xFFFFFFFF);
    for (uint32_t i = 0; i < uint32_t(touchRecords.size()); ++i) {
        const PairKey& key = touchRecords[i].key;
        touchOrder.push_back({packed ? uint64_t(key.first) << 32 | uint64_t(key.second) : 0, i});
    }
    if (packed) {
        std::sort(touchOrder.begin(), touchOrder.end(), [](const TouchOrder& x, const TouchOrder& y) {
            return x.key != y.key ? x.key < y.key : x.index < y.index;
        });
    } else {
        std::sort(touchOrder.begin(), touchOrder.end(), [&](const TouchOrder& x, const TouchOrder& y) {
            const PairKey& kx = touchRecords[x.index].key;
            const PairKey& ky = touchRecords[y.index].key;
            return kx != ky ? kx < ky : x.index < y.index;
        });
    }
    touches.clear();
    contacts.clear();
    for (const TouchOrder& o : touchOrder) {
        const TouchRecord& r = touchRecords[o.index];
        if (touches.empty() || touches.back().key != r.key) {
            Touch& t = touches.emplace_back();
            t.key = r.key;
            t.contactBegin = t.contactEnd = uint32_t(contacts.size());
        }
        Touch& t = touches.back();
        t.a = r.a;
        t.b = r.b;
        t.trigger = r.trigger;
        t.notified |= r.notified;
        if (r.trigger) continue;
        t.relativeVelocity = r.relativeVelocity;
        if (r.hasContact) {
            contacts.push_back(r.contact);
            t.contactEnd = uint32_t(contacts.size());
        }
    }

    // The impact speed is only needed until the pair touches or drifts apart.
    if (approach.empty()) return;
    std::sort(nearNow.begin(), nearNow.end());
    auto touching = [&](PairKey key) {
        auto it = std::lower_bound(touches.begin(), touches.end(), key,
                                   [](const Touch& t, PairKey k) { return t.key < k; });
        return it != touches.end() && it->key == key;
    };
    for (auto it = approach.begin(); it != approach.end();) {
        if (!std::binary_search(nearNow.begin(), nearNow.end(), it->first) || (touching(it->first) && HasPair(it->first)))
            it = approach.erase(it);
        else
            ++it;
    }
}

bool PhysicsWorld::Impl::HasPair(PairKey key) const {
    auto it = std::lower_bound(pairs.begin(), pairs.end(), key, [](const PairState& p, PairKey k) { return p.key < k; });
    return it != pairs.end() && it->key == key;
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

// Up to this many components of a node are read into a list on the stack before a notification
// goes out to them; nodes with more use the heap.
constexpr size_t kInlineComponents = 16;

// Calls fn(component) for each active and enabled component of `node` whose type handles the
// callbacks in `needs` (CallbackBits; 0: every component), reading the list first: a component
// added by a call is not reached, one destroyed or disabled by a call is skipped.
template <typename Fn>
void ForEachActive(SceneNode& node, Fn&& fn, uint8_t needs) {
    const auto& list = node.Components();
    std::array<Ref<Component>, kInlineComponents> inline_;
    std::vector<Ref<Component>> heap;
    Ref<Component>* refs = inline_.data();
    if (list.size() > kInlineComponents) {
        heap.resize(list.size());
        refs = heap.data();
    }
    size_t count = 0;
    for (const auto& c : list)
        if ((c->CallbackMask() & needs) == needs) refs[count++] = c.get();
    for (size_t i = 0; i < count; ++i)
        if (Component* c = refs[i].Get(); c && c->IsActiveAndEnabled()) fn(*c);
}

// The nodes told about a pair on the side of `self`: its node, then its body's node if different.
template <typename Fn>
void ForEachTarget(Collider& self, Fn&& fn) {
    SceneNode* own = &self.Node();
    Rigidbody* body = self.AttachedRigidbody();
    fn(*own);
    if (body && &body->Node() != own) fn(body->Node());
}

}  // namespace

// Tells both sides of a pair; contacts[contactBegin, contactEnd) have normals toward a.
void PhysicsWorld::Impl::Deliver(Phase phase, Collider* a, Collider* b, bool trigger, uint32_t contactBegin,
                                 uint32_t contactEnd, Vec3 relativeVelocityOfA) {
    if (!a || !b) return;
    Ref<Collider> refA(a), refB(b);
    // A notification may disable a collider, whose exits are delivered from inside this call:
    // the outermost delivery uses the kept record, nested ones a record of their own.
    Collision nested;
    Collision& collision = deliveryDepth == 0 ? keptCollision : nested;
    ++deliveryDepth;
    struct Leave {
        int& depth;
        ~Leave() { --depth; }
    } leave{deliveryDepth};
    for (int side = 0; side < 2; ++side) {
        Collider* self = side == 0 ? refA.GetEvenIfDestroyed() : refB.GetEvenIfDestroyed();
        Collider* other = side == 0 ? refB.GetEvenIfDestroyed() : refA.GetEvenIfDestroyed();
        if (!self || !other) return;
        if (trigger) {
            // A stay nobody on either node handles is not delivered.
            if (phase == Phase::Stay && !(self->NotifiedCallbacks() & kCallsTriggerStay)) continue;
            ForEachTarget(*self, [&](SceneNode& node) {
                ForEachActive(node, [&](Component& c) {
                    if (phase == Phase::Enter) c.OnTriggerEnter(*other);
                    else if (phase == Phase::Stay) c.OnTriggerStay(*other);
                    else c.OnTriggerExit(*other);
                }, phase == Phase::Stay ? kCallsTriggerStay : 0);
            });
            continue;
        }
        // A stay nobody on either node handles needs no collision record.
        if (phase == Phase::Stay && !(self->NotifiedCallbacks() & kCallsCollisionStay)) continue;
        collision.collider = other;
        collision.rigidbody = other->AttachedRigidbody();
        collision.node = &other->Node();
        collision.relativeVelocity = side == 0 ? relativeVelocityOfA : -relativeVelocityOfA;
        collision.contacts.assign(contacts.begin() + contactBegin, contacts.begin() + contactEnd);
        if (side == 1)
            for (ContactPoint& cp : collision.contacts) cp.normal = -cp.normal;
        ForEachTarget(*self, [&](SceneNode& node) {
            ForEachActive(node, [&](Component& c) {
                if (phase == Phase::Enter) c.OnCollisionEnter(collision);
                else if (phase == Phase::Stay) c.OnCollisionStay(collision);
                else c.OnCollisionExit(collision);
            }, phase == Phase::Stay ? kCallsCollisionStay : 0);
        });
    }
}

void PhysicsWorld::Simulate(float dt) {
    Impl& m = *impl_;
    if (dt <= 0) return;
    m.SyncStructure(gravity_, dt);
    if (m.jointsDirty) m.RebuildJoints();
    m.PushState(gravity_, dt);
    // One step of exactly dt: with no substep limit Bullet never carries time over between calls.
    m.dispatcher.triggerTouches.clear();
    m.stepTreeVersion = TreeVersion();
    m.KeepTreesBalanced();
    m.world.stepSimulation(dt, 0);
    m.PullState();

    m.ReadTouches();
    m.events.clear();
    auto exitOf = [&](const PairState& p) {
        m.events.push_back({Phase::Exit, p.key, p.a, p.b, p.trigger, 0, 0, {}});
    };
    m.nextPairs.clear();
    auto prev = m.pairs.begin();
    for (const Touch& t : m.touches) {
        while (prev != m.pairs.end() && prev->key < t.key) exitOf(*prev++);
        const PairState* same = nullptr;  // the pair going on as the same kind
        if (prev != m.pairs.end() && prev->key == t.key) {
            if (prev->trigger == t.trigger) same = &*prev;
            else exitOf(*prev);
            ++prev;
        }
        // A pair that goes on keeps its handles (the same colliders: instance ids are never
        // reused), so the colliders need not be read to make new ones.
        const Ref<Collider> a = same ? same->a : Ref<Collider>(t.a);
        const Ref<Collider> b = same ? same->b : Ref<Collider>(t.b);
        m.events.push_back({same ? Phase::Stay : Phase::Enter, t.key, a, b, t.trigger, t.contactBegin, t.contactEnd,
                            t.relativeVelocity, t.notified});
        m.nextPairs.push_back({t.key, a, b, t.trigger});
    }
    for (; prev != m.pairs.end(); ++prev) exitOf(*prev);
    std::swap(m.pairs, m.nextPairs);

    // Indexed: a notification that disables a collider may deliver exits (never events) meanwhile.
    m.pairsEndedByCallback = false;
    for (size_t i = 0; i < m.events.size(); ++i) {
        const Event& e = m.events[i];
        // A pair ended meanwhile by a callback (collider disabled) already had its exit.
        if (e.phase != Phase::Exit && m.pairsEndedByCallback && !m.HasPair(e.key)) continue;
        // A trigger stay that no component on either side handles, while the tree is as it was
        // when the step read what they handle, would reach nobody: the colliders are not visited.
        if (e.phase == Phase::Stay && e.trigger && !(e.notified & kCallsTriggerStay) &&
            TreeVersion() == m.stepTreeVersion)
            continue;
        m.Deliver(e.phase, e.a.GetEvenIfDestroyed(), e.b.GetEvenIfDestroyed(), e.trigger, e.contactBegin, e.contactEnd,
                  e.relativeVelocity);
    }
}

void PhysicsWorld::Impl::KeepTreesBalanced() {
    if (++stepsSinceTreeRebuild < kTreeRebuildSteps) return;
    stepsSinceTreeRebuild = 0;
    // The moving set and the set of boxes that stayed put: the broadphase keeps one tree each.
    treeRebuilder.Rebuild(broadphase.m_sets[0]);
    treeRebuilder.Rebuild(broadphase.m_sets[1]);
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
    const int64_t id = collider.InstanceId();
    std::vector<PairState> ended;
    for (const PairState& p : m.pairs)
        if (p.key.first == id || p.key.second == id) ended.push_back(p);
    if (ended.empty()) return;
    std::erase_if(m.pairs, [id](const PairState& p) { return p.key.first == id || p.key.second == id; });
    m.pairsEndedByCallback = true;
    for (const PairState& p : ended)
        m.Deliver(Phase::Exit, p.a.GetEvenIfDestroyed(), p.b.GetEvenIfDestroyed(), p.trigger, 0, 0, {});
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

/*
 * Answers ray, box-sweep and overlap queries and turns Bullet's raw results into colliders. A
 * query first calls SyncStructure, so colliders added or changed since the last step take part,
 * then cleans up its input and runs a Bullet test whose callback gathers hits. RaycastAll and
 * BoxCastAll collect everything and let ResolveHits filter and sort it, while Raycast filters
 * inside the callback so that it can shorten the ray. SyncStructure does not carry over node
 * moves, so an existing object is found where it was last placed in Bullet.
 */
#include <algorithm>
#include <cmath>
#include <map>

#include "platform/physics/detail/PhysicsWorldImpl.h"
#include "platform/physics/detail/TriggerOverlap.h"

namespace platform {

// ---- queries ----

namespace {

// The layer is that of the collider's own node. Contacts instead go by the proxy's node, which for
// a part of a body is the body's.
bool Accepts(const Collider& c, uint32_t mask, bool hitTriggers) {
    if (!(mask & Layers::MaskOf(c.Node().Layer()))) return false;
    return hitTriggers || !c.IsTrigger();
}

// Collide includes triggers whatever the global setting, UseGlobal follows it, and any other value
// leaves them out.
bool HitTriggers(QueryTriggerInteraction q, bool global) {
    return q == QueryTriggerInteraction::Collide || (q == QueryTriggerInteraction::UseGlobal && global);
}

// One hit as Bullet reports it. The child is the index within a compound, or -1 when Bullet names
// none, and the fraction runs from 0 to 1 along the cast. The object pointer is good only until
// the world's structure changes, so hits are resolved within the same query.
struct RawHit {
    const btCollisionObject* object;
    int child;
    btScalar fraction;
    btVector3 point, normal;
};

// Bullet's ray test against a convex shape is iterative and stops within about a centimetre of
// the surface: a candidate that the part of the ray still searched passes farther away than
// this cannot report a hit, and is skipped without it.
constexpr btScalar kRayClearance = 0.05f;

// Whether Bullet's ray test of `proxy` can report a hit on the ray from `from` to `to` before
// `fraction` of its length (the broadphase only knows that the ray crosses its box).
bool RayMayHit(const btBroadphaseProxy* proxy, const btVector3& from, const btVector3& to, btScalar fraction) {
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    // Looks slightly past the best hit so that rounding does not lose a candidate at the same
    // distance: at fraction 0.5 of a 100 m ray, the part searched ends at 50.01 m.
    const btVector3 end = fraction >= 1 ? to : from.lerp(to, fraction + btScalar(1e-4));
    return !SegmentClearOfShape(from, end, *object->getCollisionShape(), object->getWorldTransform(), kRayClearance);
}

// Collects each hit along the ray without filtering. The caller sets from and to before the test,
// since both the early check and the hit point need them.
struct AllRayHits : btCollisionWorld::RayResultCallback {
    btVector3 from, to;
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return RayResultCallback::needsCollision(proxy) && RayMayHit(proxy, from, to, 1);
    }
    std::vector<RawHit> hits;
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        // A local normal is only turned, not moved, so the basis is used without the origin.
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
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        if (!RayResultCallback::needsCollision(proxy)) return false;
        // Cheap test on the group bits, made before the geometric one.
        if (!triggers && (proxy->m_collisionFilterGroup & kTriggerGroup)) return false;
        // Passes the current best fraction, so the nearer the best hit, the more candidates are
        // skipped.
        if (!RayMayHit(proxy, from, to, m_closestHitFraction)) return false;
        // A single collider that the mask or the trigger policy leaves out is never kept.
        auto* p = static_cast<const Proxy*>(static_cast<const btCollisionObject*>(proxy->m_clientObject)->getUserPointer());
        // Parts of a compound may lie on different layers, so those are judged hit by hit in
        // addSingleResult. A body without colliders has no part 0 and is dropped here.
        if (p && !p->shape.compound) {
            const Collider* c = p->PartAt(0);
            if (!c || !Accepts(*c, mask, triggers)) return false;
        }
        return true;
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        auto* proxy = static_cast<const Proxy*>(r.m_collisionObject->getUserPointer());
        int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        Collider* c = proxy ? proxy->PartAt(child) : nullptr;
        // Returning the old fraction leaves the ray as long as it was, so a collider that the mask
        // leaves out does not hide what is behind it. At equal distance the first hit stays.
        if (!c || !Accepts(*c, mask, triggers) || r.m_hitFraction >= m_closestHitFraction) return m_closestHitFraction;
        btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                         : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        best = {r.m_collisionObject, child, r.m_hitFraction, from.lerp(to, r.m_hitFraction), n};
        found = true;
        // Bullet ignores anything beyond this from now on: after a hit at 0.3 of a 100 m ray, only
        // the first 30 m still count.
        m_closestHitFraction = r.m_hitFraction;
        return r.m_hitFraction;
    }
};

// Collects hits of a moving convex shape. Despite its name, Bullet's m_hitPointLocal is in world
// space here, so unlike the normal it needs no conversion.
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

// Collects what touches the probe object. self and hits must be set before the test.
struct OverlapHits : btCollisionWorld::ContactResultCallback {
    const btCollisionObject* self = nullptr;
    std::vector<std::pair<const btCollisionObject*, int>>* hits = nullptr;
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                             const btCollisionObjectWrapper* w1, int, int index1) override {
        // A positive distance means that the shapes are close but do not touch.
        if (cp.getDistance() > 0) return 0;
        // Bullet may put the probe on either side of a contact, so the other side is the one to
        // record, with its own child index.
        if (w0->getCollisionObject() == self) hits->emplace_back(w1->getCollisionObject(), index1);
        else hits->emplace_back(w0->getCollisionObject(), index0);
        return 0;
    }
};

// One hit per collider (its nearest), nearest first, ties by collider instance id.
std::vector<RaycastHit> ResolveHits(const std::vector<RawHit>& raw, float length, uint32_t mask, bool triggers) {
    // Keyed by instance id, so colliders come out in ascending id order before the sort by
    // distance.
    std::map<int64_t, RaycastHit> best;
    for (const RawHit& h : raw) {
        auto* proxy = static_cast<const Proxy*>(h.object->getUserPointer());
        if (!proxy) continue;
        Collider* c = proxy->PartAt(h.child);
        if (!c || !Accepts(*c, mask, triggers)) continue;
        // The fraction turns into metres: 0.25 of a 40 m cast is 10 m.
        float distance = float(h.fraction) * length;
        auto it = best.find(c->InstanceId());
        // Another hit on the same collider replaces the stored one only if it is nearer.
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
    // The sort must be stable, as it keeps the map's id order for ties: ids 3 and 7 at 4 m and id
    // 9 at 2 m come out as 9, 3, 7.
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const auto& x, const auto& y) { return x.second.distance < y.second.distance; });
    std::vector<RaycastHit> out;
    out.reserve(sorted.size());
    for (auto& [id, hit] : sorted) out.push_back(hit);
    return out;
}

// Written as a negated test so that NaN gives 0 as well. The cap keeps the end point finite when
// the caller passes infinity.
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
    // Without a direction or a length there is nothing to cast, so the result is empty.
    if (dir == Vec3{} || length <= 0) return {};
    AllRayHits cb;
    cb.from = ToBt(origin);
    cb.to = ToBt(origin + dir * length);
    impl_->world.rayTest(cb.from, cb.to, cb);
    return ResolveHits(cb.hits, length, layerMask, HitTriggers(triggers, queriesHitTriggers_));
}

// Finds only the nearest accepted hit. The filter has to work inside the callback: picking the
// nearest raw hit and checking it afterwards could end on a rejected collider and miss a good one
// behind it.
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
    // The callback only keeps hits that pass the mask and trigger policy.
    auto* proxy = static_cast<const Proxy*>(cb.best.object->getUserPointer());
    Collider* c = proxy ? proxy->PartAt(cb.best.child) : nullptr;
    if (!c) return std::nullopt;
    RaycastHit hit;
    hit.point = FromBt(cb.best.point);
    hit.normal = FromBt(cb.best.normal).Normalized();
    hit.distance = float(cb.best.fraction) * length;
    hit.collider = c;
    hit.rigidbody = c->AttachedRigidbody();
    hit.node = &c->Node();
    return hit;
}

std::vector<RaycastHit> PhysicsWorld::BoxCastAll(Vec3 center, Vec3 halfExtents, Vec3 direction, Quat orientation,
                                                 float maxDistance, uint32_t layerMask,
                                                 QueryTriggerInteraction triggers) {
    impl_->SyncStructure(gravity_, Engine::Current().Time().fixedDeltaTime);
    Vec3 dir = direction.Normalized();
    float length = QueryLength(maxDistance);
    if (dir == Vec3{} || length <= 0) return {};
    // Negative extents count as positive and flat ones get a millimetre: (0.5, 0, -2) becomes
    // (0.5, 0.001, 2).
    btBoxShape box(ToBt(Vec3{std::max(std::fabs(halfExtents.x), 1e-3f), std::max(std::fabs(halfExtents.y), 1e-3f),
                             std::max(std::fabs(halfExtents.z), 1e-3f)}));
    AllSweepHits cb;
    // Both ends share one orientation, so the box slides without turning. A hit's distance is how
    // far its center has travelled, not how far away the hit point is.
    btTransform from = MakeTransform(center, orientation.Normalized());
    btTransform to = MakeTransform(center + dir * length, orientation.Normalized());
    impl_->world.convexSweepTest(&box, from, to, cb);
    return ResolveHits(cb.hits, length, layerMask, HitTriggers(triggers, queriesHitTriggers_));
}

namespace {

// Colliders whose shapes touch or contain `shape` placed at `at`, oldest first, into `out`
// (cleared first). The contact list is kept between calls, so a query that finds no more
// colliders than before allocates nothing: sensors ask every frame.
void Overlaps(btCollisionWorld& world, btCollisionShape& shape, const btTransform& at, uint32_t layerMask,
              bool hitTriggers, std::vector<Collider*>& out) {
    // One list per thread, shared by successive calls. It is cleared first because old entries may
    // point to objects that are gone.
    thread_local std::vector<std::pair<const btCollisionObject*, int>> hits;
    hits.clear();
    out.clear();
    // The probe lives on the stack and is not added to the world; contactTest only compares it
    // with what is there.
    btCollisionObject probe;
    probe.setCollisionShape(&shape);
    probe.setWorldTransform(at);
    OverlapHits cb;
    cb.self = &probe;
    cb.hits = &hits;
    world.contactTest(&probe, cb);
    for (auto& [object, child] : hits) {
        auto* proxy = static_cast<const Proxy*>(object->getUserPointer());
        if (!proxy) continue;
        Collider* c = proxy->PartAt(child);
        if (c && Accepts(*c, layerMask, hitTriggers)) out.push_back(c);
    }
    // A collider touched at several points is listed once.
    std::sort(out.begin(), out.end(), [](const Collider* a, const Collider* b) { return a->InstanceId() < b->InstanceId(); });
    // unique drops only neighbouring repeats, so it depends on the sort by id just above.
    out.erase(std::unique(out.begin(), out.end()), out.end());
}

}  // namespace

// Convenience form that returns a new list; repeated callers can use the other overload and keep
// their vector's memory.
std::vector<Collider*> PhysicsWorld::OverlapSphere(Vec3 center, float radius, uint32_t layerMask,
                                                   QueryTriggerInteraction triggers) {
    std::vector<Collider*> out;
    OverlapSphere(center, radius, out, layerMask, triggers);
    return out;
}

void PhysicsWorld::OverlapSphere(Vec3 center, float radius, std::vector<Collider*>& results, uint32_t layerMask,
                                 QueryTriggerInteraction triggers) {
    impl_->SyncStructure(gravity_, Engine::Current().Time().fixedDeltaTime);
    // A zero or negative radius becomes a tiny sphere, which in effect asks what lies at that
    // point.
    btSphereShape sphere(std::max(radius, 1e-4f));
    Overlaps(impl_->world, sphere, MakeTransform(center, Quat::Identity()), layerMask,
             HitTriggers(triggers, queriesHitTriggers_), results);
}

std::vector<Collider*> PhysicsWorld::OverlapBox(Vec3 center, Vec3 halfExtents, Quat orientation, uint32_t layerMask,
                                                QueryTriggerInteraction triggers) {
    impl_->SyncStructure(gravity_, Engine::Current().Time().fixedDeltaTime);
    // Same lower limit on the extents as in BoxCastAll.
    btBoxShape box(ToBt(Vec3{std::max(std::fabs(halfExtents.x), 1e-3f), std::max(std::fabs(halfExtents.y), 1e-3f),
                             std::max(std::fabs(halfExtents.z), 1e-3f)}));
    std::vector<Collider*> out;
    Overlaps(impl_->world, box, MakeTransform(center, orientation.Normalized()), layerMask,
             HitTriggers(triggers, queriesHitTriggers_), out);
    return out;
}

}  // namespace platform

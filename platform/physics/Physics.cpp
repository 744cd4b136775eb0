/*
 * Forwards static calls to the physics world of the current engine, looked up anew on each call,
 * so no state is kept here. The automatic stepping switch is the exception in where it goes: it
 * belongs to the engine, not the world. Queries pass their arguments on unchanged, including an
 * infinite maxDistance, and the single-hit and fixed-buffer box casts are built on the world's
 * full, sorted hit list.
 */
#include "platform/physics/Physics.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/physics/PhysicsWorld.h"

namespace platform {

std::optional<RaycastHit> Physics::Raycast(Vec3 origin, Vec3 direction, float maxDistance, uint32_t layerMask,
                                           QueryTriggerInteraction triggers) {
    return PhysicsWorld::Current().Raycast(origin, direction, maxDistance, layerMask, triggers);
}

std::vector<RaycastHit> Physics::RaycastAll(Vec3 origin, Vec3 direction, float maxDistance, uint32_t layerMask,
                                            QueryTriggerInteraction triggers) {
    return PhysicsWorld::Current().RaycastAll(origin, direction, maxDistance, layerMask, triggers);
}

std::vector<Collider*> Physics::OverlapSphere(Vec3 center, float radius, uint32_t layerMask,
                                              QueryTriggerInteraction triggers) {
    return PhysicsWorld::Current().OverlapSphere(center, radius, layerMask, triggers);
}

// The caller's vector is handed straight to the world, so a sensor can reuse one vector between
// calls. Note that `results` comes before the layer mask here.
void Physics::OverlapSphere(Vec3 center, float radius, std::vector<Collider*>& results, uint32_t layerMask,
                            QueryTriggerInteraction triggers) {
    PhysicsWorld::Current().OverlapSphere(center, radius, results, layerMask, triggers);
}

std::vector<Collider*> Physics::OverlapBox(Vec3 center, Vec3 halfExtents, Quat orientation, uint32_t layerMask,
                                           QueryTriggerInteraction triggers) {
    return PhysicsWorld::Current().OverlapBox(center, halfExtents, orientation, layerMask, triggers);
}

std::optional<RaycastHit> Physics::BoxCast(Vec3 center, Vec3 halfExtents, Vec3 direction, Quat orientation,
                                           float maxDistance, uint32_t layerMask, QueryTriggerInteraction triggers) {
    // Collects all hits of the sweep to return one, so it costs as much as BoxCastAll(). The front
    // entry is the nearest only because the world sorts its hits by distance.
    auto hits = PhysicsWorld::Current().BoxCastAll(center, halfExtents, direction, orientation, maxDistance,
                                                   layerMask, triggers);
    if (hits.empty()) return std::nullopt;
    return hits.front();
}

std::vector<RaycastHit> Physics::BoxCastAll(Vec3 center, Vec3 halfExtents, Vec3 direction, Quat orientation,
                                            float maxDistance, uint32_t layerMask, QueryTriggerInteraction triggers) {
    return PhysicsWorld::Current().BoxCastAll(center, halfExtents, direction, orientation, maxDistance, layerMask,
                                              triggers);
}

int Physics::BoxCastNonAlloc(Vec3 center, Vec3 halfExtents, Vec3 direction, std::span<RaycastHit> results,
                             Quat orientation, float maxDistance, uint32_t layerMask,
                             QueryTriggerInteraction triggers) {
    // The complete hit list is built in a temporary vector first; only the output is bounded by
    // the caller's buffer.
    auto hits = BoxCastAll(center, halfExtents, direction, orientation, maxDistance, layerMask, triggers);
    // With five hits and room for three, the nearest three are copied and 3 is returned, so a full
    // buffer does not tell whether more were hit. Entries past the returned count keep their old
    // contents, and an empty span gives 0.
    size_t n = std::min(hits.size(), results.size());
    std::copy_n(hits.begin(), n, results.begin());
    return int(n);
}

Vec3 Physics::Gravity() { return PhysicsWorld::Current().Gravity(); }
void Physics::SetGravity(Vec3 gravity) { PhysicsWorld::Current().SetGravity(gravity); }
bool Physics::QueriesHitTriggers() { return PhysicsWorld::Current().QueriesHitTriggers(); }
void Physics::SetQueriesHitTriggers(bool on) { PhysicsWorld::Current().SetQueriesHitTriggers(on); }
bool Physics::AutoSimulation() { return Engine::Current().AutoPhysics(); }
void Physics::SetAutoSimulation(bool on) { Engine::Current().SetAutoPhysics(on); }
// Does not look at AutoSimulation(): while that is on, a call here adds a step to those the engine
// runs itself. Turn it off first to control the stepping by hand.
void Physics::Simulate(float dt) { PhysicsWorld::Current().Simulate(dt); }

void Physics::IgnoreCollision(const Collider& a, const Collider& b, bool ignore) {
    PhysicsWorld::Current().IgnoreCollision(a, b, ignore);
}

void Physics::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    PhysicsWorld::Current().IgnoreLayerCollision(layerA, layerB, ignore);
}

}  // namespace platform

#pragma once
// The physics world of an engine: an EngineSystem that owns the Bullet world, mirrors the enabled
// Rigidbody, Collider and CharacterJoint components into it, runs one simulation step per physics
// step and then delivers trigger and collision notifications. Created on demand
// (Engine::RequireSystem<PhysicsWorld>()) by the first physics component or query; game code
// normally reaches it through the static Physics facade.
//
// Step order: structure rebuilt where components changed → placements, settings, forces and
// kinematic moves pushed to Bullet → one Bullet step of exactly dt → simulated bodies written back
// to their nodes → touching pairs read from Bullet's contact manifolds → notifications.
//
// Notification order (deterministic): pairs are keyed by the instance ids of their two colliders
// (lower id first) and handled in ascending key order; for each pair the lower-id side is told
// first, then the other. A pair that began this step gets Enter, one that continues gets Stay, one
// that ended gets Exit. Each side's message goes to the active components of the collider's node,
// then of its body's node when that is a different node. A collider leaving the world (disabled,
// destroyed, node deactivated) ends its pairs at once, with Exit delivered from inside its
// OnDisable (the collider is still in memory then), rather than at the next step when a destroyed
// collider would already be freed.
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/math/Quat.h"
#include "platform/math/Vector.h"
#include "platform/physics/Collision.h"

namespace platform {

class CharacterJoint;
class Collider;
class Rigidbody;

class PhysicsWorld final : public EngineSystem {
public:
    PhysicsWorld();
    ~PhysicsWorld() override;

    // The physics world of the current engine (created when missing).
    static PhysicsWorld& Current();

    // One physics step, called by the engine after FixedUpdate.
    void OnFixedStep(float dt) override;
    // Simulates `dt` seconds as one step and delivers its notifications (no FixedUpdate).
    void Simulate(float dt);

    Vec3 Gravity() const { return gravity_; }
    void SetGravity(Vec3 gravity);
    bool QueriesHitTriggers() const { return queriesHitTriggers_; }
    void SetQueriesHitTriggers(bool on) { queriesHitTriggers_ = on; }

    // Stops (or restores) contacts and notifications between two colliders.
    void IgnoreCollision(const Collider& a, const Collider& b, bool ignore);
    bool IsCollisionIgnored(const Collider& a, const Collider& b) const;
    // Stops (or restores) contacts and notifications between two layers.
    void IgnoreLayerCollision(int layerA, int layerB, bool ignore);
    bool IsLayerCollisionIgnored(int layerA, int layerB) const;

    // ---- queries (see Physics.h) ----
    std::optional<RaycastHit> Raycast(Vec3 origin, Vec3 direction, float maxDistance, uint32_t layerMask,
                                      QueryTriggerInteraction triggers);
    std::vector<RaycastHit> RaycastAll(Vec3 origin, Vec3 direction, float maxDistance, uint32_t layerMask,
                                       QueryTriggerInteraction triggers);
    std::vector<Collider*> OverlapSphere(Vec3 center, float radius, uint32_t layerMask,
                                         QueryTriggerInteraction triggers);
    void OverlapSphere(Vec3 center, float radius, std::vector<Collider*>& results, uint32_t layerMask,
                       QueryTriggerInteraction triggers);
    std::vector<Collider*> OverlapBox(Vec3 center, Vec3 halfExtents, Quat orientation, uint32_t layerMask,
                                      QueryTriggerInteraction triggers);
    std::vector<RaycastHit> BoxCastAll(Vec3 center, Vec3 halfExtents, Vec3 direction, Quat orientation,
                                       float maxDistance, uint32_t layerMask, QueryTriggerInteraction triggers);

    // ---- used by the physics components ----
    void Register(Collider& collider);
    void Unregister(Collider& collider);
    void Register(Rigidbody& body);
    void Unregister(Rigidbody& body);
    void Register(CharacterJoint& joint);
    void Unregister(CharacterJoint& joint);
    void ShapeChanged(Collider& collider);
    void JointChanged();

private:
    friend class ScratchPhysicsWorld;  // copies the static colliders
    struct Impl;
    std::unique_ptr<Impl> impl_;
    Vec3 gravity_{0, -9.81f, 0};
    bool queriesHitTriggers_ = true;
};

}  // namespace platform

#pragma once
// Static entry points to the physics world of the current engine: queries, gravity, stepping.
// Distances are metres; a query's `maxDistance` is capped at Physics::kMaxQueryDistance.
// Layer masks select colliders by their node's layer (see Layers.h).
#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <vector>

#include "platform/math/Quat.h"
#include "platform/math/Ray.h"
#include "platform/math/Vector.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Layers.h"

namespace platform {

class Collider;

class Physics {
public:
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();
    static constexpr float kMaxQueryDistance = 10000.0f;

    // The nearest hit of a ray (direction need not be unit length), or nothing.
    static std::optional<RaycastHit> Raycast(Vec3 origin, Vec3 direction, float maxDistance = kInfinity,
                                             uint32_t layerMask = Layers::kDefaultRaycastLayers,
                                             QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance = kInfinity,
                                             uint32_t layerMask = Layers::kDefaultRaycastLayers,
                                             QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal) {
        return Raycast(ray.origin, ray.direction, maxDistance, layerMask, triggers);
    }
    // Every collider the ray hits, nearest first (one hit per collider; ties by collider age).
    static std::vector<RaycastHit> RaycastAll(Vec3 origin, Vec3 direction, float maxDistance = kInfinity,
                                              uint32_t layerMask = Layers::kDefaultRaycastLayers,
                                              QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = kInfinity,
                                              uint32_t layerMask = Layers::kDefaultRaycastLayers,
                                              QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal) {
        return RaycastAll(ray.origin, ray.direction, maxDistance, layerMask, triggers);
    }
    // Colliders touching or inside the sphere, oldest collider first.
    static std::vector<Collider*> OverlapSphere(Vec3 center, float radius, uint32_t layerMask = Layers::kAllLayers,
                                                QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // The same into `results` (cleared first), which keeps its capacity: no allocation once it
    // has held as many colliders, for sensors that ask every frame.
    static void OverlapSphere(Vec3 center, float radius, std::vector<Collider*>& results,
                              uint32_t layerMask = Layers::kAllLayers,
                              QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // Colliders touching or inside the box (half extents, turned by orientation), oldest first.
    static std::vector<Collider*> OverlapBox(Vec3 center, Vec3 halfExtents, Quat orientation = Quat::Identity(),
                                             uint32_t layerMask = Layers::kAllLayers,
                                             QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    // Sweeps a box (half extents, turned by orientation) from center along direction. Hits come
    // nearest first, one per collider, ties by collider age. Colliders the box already overlaps at
    // its start may be missed.
    static std::optional<RaycastHit> BoxCast(Vec3 center, Vec3 halfExtents, Vec3 direction,
                                             Quat orientation = Quat::Identity(), float maxDistance = kInfinity,
                                             uint32_t layerMask = Layers::kDefaultRaycastLayers,
                                             QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static std::vector<RaycastHit> BoxCastAll(Vec3 center, Vec3 halfExtents, Vec3 direction,
                                              Quat orientation = Quat::Identity(), float maxDistance = kInfinity,
                                              uint32_t layerMask = Layers::kDefaultRaycastLayers,
                                              QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // Like BoxCastAll into a caller-owned buffer: the nearest results.size() hits; returns the count.
    static int BoxCastNonAlloc(Vec3 center, Vec3 halfExtents, Vec3 direction, std::span<RaycastHit> results,
                               Quat orientation = Quat::Identity(), float maxDistance = kInfinity,
                               uint32_t layerMask = Layers::kDefaultRaycastLayers,
                               QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    static Vec3 Gravity();
    static void SetGravity(Vec3 gravity);
    // Whether queries with QueryTriggerInteraction::UseGlobal report triggers (default true).
    static bool QueriesHitTriggers();
    static void SetQueriesHitTriggers(bool on);

    // Whether engine frames run physics steps on their own (default on).
    static bool AutoSimulation();
    static void SetAutoSimulation(bool on);
    // Runs one simulation step of dt seconds with its notifications, without FixedUpdate.
    static void Simulate(float dt);

    static void IgnoreCollision(const Collider& a, const Collider& b, bool ignore = true);
    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
};

}  // namespace platform

#pragma once
// Data handed to components by physics notifications and queries. Pointers in these records are
// valid during the callback or right after the query; keep Ref<> handles to hold them longer.
#include <vector>

#include "platform/math/Vector.h"

namespace platform {

class Collider;
class Rigidbody;
class SceneNode;

struct ContactPoint {
    Vec3 point;            // world position of the contact
    Vec3 normal;           // unit normal, pointing from the other collider toward the receiver
    float separation = 0;  // negative while the shapes overlap (metres)
};

// One collision as seen by the receiving side.
struct Collision {
    Collider* collider = nullptr;    // the other collider
    Rigidbody* rigidbody = nullptr;  // the other collider's body, or null for a static collider
    SceneNode* node = nullptr;       // the other collider's node
    std::vector<ContactPoint> contacts;
    Vec3 relativeVelocity;           // receiver's velocity minus the other's (m/s)
};

struct RaycastHit {
    Vec3 point;                      // world position of the hit
    Vec3 normal;                     // surface normal at the hit
    float distance = 0;              // from the query origin along its direction (metres)
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;  // the hit collider's body, or null
    SceneNode* node = nullptr;       // the hit collider's node
};

// Whether queries report trigger colliders.
enum class QueryTriggerInteraction {
    UseGlobal,  // Physics::QueriesHitTriggers()
    Ignore,
    Collide,
};

}  // namespace platform

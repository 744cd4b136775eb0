#pragma once
// Lets pointer presses find objects through the physics world: the input system's picker becomes
// a ray cast against the default ray-cast layers (every layer but "Ignore Raycast", triggers as
// Physics::QueriesHitTriggers says), and the pressed object is the hit collider's node.
#include <cstdint>
#include <optional>

#include "platform/math/Ray.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Layers.h"

namespace platform {

class Camera;
class InputSystem;

void UsePhysicsForPointerPresses(InputSystem& input);

// The ray through the pointer's current screen position from `camera`, or from the main camera
// when none is given; nothing without a camera.
std::optional<Ray> PointerRay(const Camera* camera = nullptr);
// The nearest hit of that ray (no distance limit) against `layerMask`, or nothing.
std::optional<RaycastHit> RaycastAtPointer(const Camera* camera = nullptr,
                                           uint32_t layerMask = Layers::kDefaultRaycastLayers);

}  // namespace platform

#pragma once
// Lets pointer presses find objects through the physics world: the input system's picker becomes
// a ray cast against the default ray-cast layers (every layer but "Ignore Raycast", triggers as
// Physics::QueriesHitTriggers says), and the pressed object is the hit collider's node.
#include <cstdint>
#include <optional>
#include <string_view>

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
// Where a press on the scene object at the '/'-separated path lands: the screen point (pixels, y
// up) of the centre of its first collider (its own or a descendant's) seen by the main camera.
// Nothing for UI nodes (buttons and toggles take clicks of their own), objects without a
// collider, objects behind the camera, or when there is no camera.
std::optional<Vec2> ScenePressPoint(std::string_view path);
// The nearest hit of that ray (no distance limit) against `layerMask`, or nothing.
std::optional<RaycastHit> RaycastAtPointer(const Camera* camera = nullptr,
                                           uint32_t layerMask = Layers::kDefaultRaycastLayers);

}  // namespace platform

#pragma once
// Lets pointer presses find objects through the physics world: the input system's picker becomes
// a ray cast against the default ray-cast layers (every layer but "Ignore Raycast", triggers as
// Physics::QueriesHitTriggers says), and the pressed object is the hit collider's node.
namespace platform {

class InputSystem;

void UsePhysicsForPointerPresses(InputSystem& input);

}  // namespace platform

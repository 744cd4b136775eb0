#pragma once
// The picker InputSystem uses by default for presses on objects: a physics ray cast along the
// pointer ray that returns the node of the nearest collider hit (triggers as the physics world's
// QueriesHitTriggers setting says). With no physics world in the engine nothing is hit, and no
// world is created for the query.
#include <cstdint>

#include "platform/input/InputSystem.h"
#include "platform/physics/Layers.h"

namespace platform {

InputSystem::Picker PhysicsPicker(uint32_t layerMask = Layers::kDefaultRaycastLayers);

}  // namespace platform

/*
 * Builds the default picker, which looks up the engine at each call and yields no node when there
 * is no engine, no PhysicsWorld or no hit.
 */
#include "platform/input/detail/PhysicsPicker.h"

#include "platform/core/SceneNode.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"

namespace platform {

InputSystem::Picker PhysicsPicker(uint32_t layerMask) {
    return [layerMask](const Ray& ray) -> SceneNode* {
        if (!Engine::HasCurrent() || !Engine::Current().GetSystem<PhysicsWorld>()) return nullptr;
        auto hit = Physics::Raycast(ray.origin, ray.direction, Physics::kInfinity, layerMask);
        return hit ? hit->node : nullptr;
    };
}

}  // namespace platform

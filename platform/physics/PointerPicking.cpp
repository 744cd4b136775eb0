#include "platform/physics/PointerPicking.h"

#include "platform/input/InputSystem.h"
#include "platform/physics/Physics.h"

namespace platform {

void UsePhysicsForPointerPresses(InputSystem& input) {
    input.SetPicker([](const Ray& ray) -> SceneNode* {
        auto hit = Physics::Raycast(ray);
        return hit ? hit->node : nullptr;
    });
}

}  // namespace platform

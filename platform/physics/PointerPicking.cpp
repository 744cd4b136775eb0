#include "platform/physics/PointerPicking.h"

#include "platform/camera/Camera.h"
#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/Physics.h"

namespace platform {

void UsePhysicsForPointerPresses(InputSystem& input) {
    input.SetPicker([](const Ray& ray) -> SceneNode* {
        auto hit = Physics::Raycast(ray);
        return hit ? hit->node : nullptr;
    });
}

std::optional<Ray> PointerRay(const Camera* camera) {
    if (!camera) camera = Camera::Main();
    if (!camera) return std::nullopt;
    return camera->ScreenPointToRay(Input::PointerPosition());
}

std::optional<RaycastHit> RaycastAtPointer(const Camera* camera, uint32_t layerMask) {
    std::optional<Ray> ray = PointerRay(camera);
    if (!ray) return std::nullopt;
    return Physics::Raycast(*ray, Physics::kInfinity, layerMask);
}

}  // namespace platform

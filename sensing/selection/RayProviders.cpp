#include "sensing/selection/RayProviders.h"

#include "platform/input/Input.h"
#include "platform/reflect/FieldVisitor.h"
#include "platform/reflect/TypeRegistry.h"

namespace sensing {

platform::Ray MouseScreenRayProvider::CreateRay() {
    platform::Camera* camera = _camera.Get();
    if (!camera) camera = platform::Camera::Main();  // levels made from templates cannot name the game's camera
    if (camera) return camera->ScreenPointToRay(platform::Input::PointerPosition());
    return platform::Ray{};
}

void MouseScreenRayProvider::Reset() { _camera = platform::Camera::Main(); }

void MouseScreenRayProvider::VisitFields(platform::FieldVisitor& v) { v.Field("_camera", _camera); }

SQUAD_REGISTER_COMPONENT(MouseScreenRayProvider);

}  // namespace sensing

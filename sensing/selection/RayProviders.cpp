#include "sensing/selection/RayProviders.h"

#include "platform/physics/PointerPicking.h"
#include "platform/reflect/FieldVisitor.h"
#include "platform/reflect/TypeRegistry.h"

namespace sensing {

platform::Ray MouseScreenRayProvider::CreateRay() {
    // Levels made from templates cannot name the game's camera: the main one stands in.
    return platform::PointerRay(_camera.Get()).value_or(platform::Ray{});
}

void MouseScreenRayProvider::Reset() { _camera = platform::Camera::Main(); }

void MouseScreenRayProvider::VisitFields(platform::FieldVisitor& v) { v.Field("_camera", _camera); }

SQUAD_REGISTER_COMPONENT(MouseScreenRayProvider);

}  // namespace sensing

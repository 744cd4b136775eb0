#pragma once
// The ray through the pointer's current screen position from a camera.
#include "platform/camera/Camera.h"
#include "platform/core/Component.h"
#include "sensing/selection/SelectionInterfaces.h"

namespace sensing {

class MouseScreenRayProvider : public platform::Component, public IRayProvider {
public:
    // Through `_camera`, else through the main camera; without any camera the ray starts at the
    // origin and looks along +z.
    platform::Ray CreateRay() override;
    // Takes the first camera found (the editor's reset).
    void Reset();
    void VisitFields(platform::FieldVisitor& v) override;

    platform::Ref<platform::Camera> _camera;
};

}  // namespace sensing

/*
 * Hands the live view over by shifting priorities or by toggling nodes. The priority mode makes
 * relative changes, so its outcome depends on the values Reset or content gave the cameras, while
 * the activation mode sets absolute states.
 */
#include "gameplay/camera/VirtualCameraSwitchModes.h"

#include "platform/core/SceneNode.h"
#include "platform/reflect/FieldVisitor.h"
#include "platform/reflect/TypeRegistry.h"

namespace gameplay {

void VirtualCameraPriorityMode::Switch(platform::VirtualCamera* current, platform::VirtualCamera* newActive) {
    // If both arguments are the same camera the changes cancel out: 10 becomes 9, then 10 again.
    if (current) current->Priority -= _step;
    if (newActive) newActive->Priority += _step;
}

void VirtualCameraPriorityMode::Reset(platform::VirtualCamera* camera) {
    if (camera) camera->Priority = _defaultPriority;
}

void VirtualCameraPriorityMode::VisitFields(platform::FieldVisitor& v) {
    v.Field("_defaultPriority", _defaultPriority);
    v.Field("_step", _step);
}

void VirtualCameraActivationMode::Switch(platform::VirtualCamera* current, platform::VirtualCamera* newActive) {
    // Off comes before on, so passing one camera twice leaves its node active.
    if (current) current->Node().SetActive(false);
    if (newActive) newActive->Node().SetActive(true);
}

void VirtualCameraActivationMode::Reset(platform::VirtualCamera* camera) {
    if (camera) camera->Node().SetActive(false);
}

SQUAD_REGISTER_POLYMORPHIC(IVirtualCameraSwitchMode, VirtualCameraPriorityMode);
SQUAD_REGISTER_POLYMORPHIC(IVirtualCameraSwitchMode, VirtualCameraActivationMode);

}  // namespace gameplay

/*
 * Passes a follow target on to the virtual camera, unless following is switched off or no camera
 * is set.
 */
#include "gameplay/session/MainCamera.h"

#include "platform/reflect/TypeRegistry.h"

namespace gameplay {

void MainCamera::SetFollowTarget(platform::SceneNode* target) {
    // Switching following off keeps the camera's present target; it just blocks new ones.
    if (!_isFollowEnabled) return;
    if (platform::VirtualCamera* camera = _virtualCamera.Get()) camera->Follow = target;
}

void MainCamera::VisitFields(platform::FieldVisitor& v) {
    v.Field("_isFollowEnabled", _isFollowEnabled);
    v.Field("_virtualCamera", _virtualCamera);
}

SQUAD_REGISTER_COMPONENT(MainCamera);

}  // namespace gameplay

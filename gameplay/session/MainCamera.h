#pragma once
// The level's camera follow: points the level's virtual camera at the squad.
#include "platform/camera/VirtualCamera.h"
#include "platform/core/Component.h"
#include "platform/reflect/FieldVisitor.h"

namespace gameplay {

class MainCamera : public platform::Component {
public:
    // Makes `target` the follow target of the virtual camera when following is enabled;
    // otherwise does nothing.
    void SetFollowTarget(platform::SceneNode* target);

    void VisitFields(platform::FieldVisitor& v) override;

    bool _isFollowEnabled = true;
    platform::Ref<platform::VirtualCamera> _virtualCamera;  // setting
};

}  // namespace gameplay

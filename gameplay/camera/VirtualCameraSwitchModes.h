#pragma once
// How a VirtualCameraSwitcher makes a camera live: by priorities (the camera system shows the
// one of highest priority) or by switching the cameras' nodes on and off. Chosen per object in
// content with "$type".
#include "platform/camera/VirtualCamera.h"

namespace gameplay {

class IVirtualCameraSwitchMode {
public:
    virtual ~IVirtualCameraSwitchMode() = default;
    // Either camera may be null; a null one is left alone.
    virtual void Switch(platform::VirtualCamera* current, platform::VirtualCamera* newActive) = 0;
    virtual void Reset(platform::VirtualCamera* camera) = 0;
    virtual void VisitFields(platform::FieldVisitor&) {}
};

// The live camera loses `_step` of priority, the new one gains it; Reset sets `_defaultPriority`.
class VirtualCameraPriorityMode : public IVirtualCameraSwitchMode {
public:
    VirtualCameraPriorityMode() = default;
    VirtualCameraPriorityMode(int defaultPriority, int step) : _defaultPriority(defaultPriority), _step(step) {}

    void Switch(platform::VirtualCamera* current, platform::VirtualCamera* newActive) override;
    void Reset(platform::VirtualCamera* camera) override;
    void VisitFields(platform::FieldVisitor& v) override;

    int _defaultPriority = 10;
    int _step = 1;
};

// The live camera's node is switched off, then the new camera's node on; Reset switches it off.
class VirtualCameraActivationMode : public IVirtualCameraSwitchMode {
public:
    void Switch(platform::VirtualCamera* current, platform::VirtualCamera* newActive) override;
    void Reset(platform::VirtualCamera* camera) override;
};

}  // namespace gameplay

#pragma once
// Pins chosen axes of a virtual camera's position: after the camera's body stage, and only while
// this extension is enabled, each locked axis of the raw position takes its fixed value.
#include "platform/camera/CameraExtension.h"

namespace gameplay {

class LockCameraY : public platform::CameraExtension {
public:
    bool _xLock = false;
    float _xPosition = 5;
    bool _yLock = false;
    float _yPosition = 5;
    bool _zLock = false;
    float _zPosition = 5;

    void PostBody(platform::VirtualCamera& camera, platform::Vec3& position) override;
    void VisitFields(platform::FieldVisitor& v) override;
};

}  // namespace gameplay

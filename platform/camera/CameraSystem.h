#pragma once
// Runs the virtual cameras and their directors in the late stage of each frame (after every
// LateUpdate, so targets have finished moving): every active and enabled VirtualCamera updates
// its state once, then every active CameraDirector picks and shows its live camera.
// Added on demand by the first VirtualCamera or CameraDirector that wakes.
#include "platform/core/Engine.h"

namespace platform {

class CameraSystem : public EngineSystem {
public:
    void OnPhase(FramePhase phase) override;
    int Order() const override { return 100; }  // after other late-stage systems
};

}  // namespace platform

#pragma once
// Runs the virtual cameras and their directors in the late stage of each frame (after every
// LateUpdate, so targets have finished moving): every active and enabled VirtualCamera updates
// its state once, in the order they were enabled, then every active CameraDirector picks and
// shows its live camera. Cameras and directors register themselves while enabled; the first
// one enabled adds the system to the engine.
#include <cstdint>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Object.h"

namespace platform {

class VirtualCamera;
class CameraDirector;

class CameraSystem : public EngineSystem {
public:
    void Add(VirtualCamera& camera);
    void Remove(VirtualCamera& camera);
    void Add(CameraDirector& director);
    void Remove(CameraDirector& director);

    // The enabled virtual cameras, in the order they were enabled.
    std::vector<VirtualCamera*> Cameras() const;
    // A number larger than every one handed out before in this engine: when a camera was enabled.
    uint64_t NextActivationStamp() { return ++activations_; }

    void OnPhase(FramePhase phase) override;
    int Order() const override { return 100; }  // after other late-stage systems

private:
    std::vector<Ref<VirtualCamera>> cameras_;
    std::vector<Ref<CameraDirector>> directors_;
    uint64_t activations_ = 0;
    // Reused every frame, so a frame allocates nothing: the cameras to update and the directors
    // to run (a copy, since a director may disable another).
    std::vector<VirtualCamera*> frameCameras_;
    std::vector<Ref<CameraDirector>> frameDirectors_;
};

}  // namespace platform

#include "platform/camera/CameraSystem.h"

#include "platform/camera/CameraDirector.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/core/Time.h"

namespace platform {

void CameraSystem::OnPhase(FramePhase phase) {
    if (phase != FramePhase::LateStage) return;
    Engine& engine = Engine::Current();
    float dt = engine.Time().unscaledDeltaTime;
    std::vector<VirtualCamera*> cameras;
    for (VirtualCamera* camera : engine.FindObjectsOfType<VirtualCamera>())
        if (camera->IsActiveAndEnabled()) cameras.push_back(camera);
    for (VirtualCamera* camera : cameras) camera->UpdateState(dt);
    for (CameraDirector* director : engine.FindObjectsOfType<CameraDirector>())
        if (director->IsActiveAndEnabled()) director->Apply(cameras, dt);
}

}  // namespace platform

/*
 * Steers whichever virtual camera the director on the main camera reports as live. Awake claims
 * the shared instance and calls Init, which finds or adds that director; the follow, look-at and
 * switch calls then go through GetActiveCamera. Without a director there is no live camera, so
 * targets are dropped silently and a switch only logs a warning.
 */
#include "gameplay/camera/CameraManager.h"

#include <algorithm>

#include "platform/camera/Camera.h"
#include "platform/core/Log.h"
#include "platform/core/SceneNode.h"
#include "platform/reflect/TypeRegistry.h"

namespace gameplay {

CameraManager* CameraManager::instance_ = nullptr;

void CameraManager::Awake() {
    // A duplicate leaves before Init, so it neither replaces the instance nor touches the
    // director.
    if (instance_ && instance_ != this) {
        Node().Destroy();
        return;
    }
    instance_ = this;
    Init();
}

void CameraManager::Init() {
    if (!Brain) {
        if (platform::Camera* main = platform::Camera::Main()) {
            Brain = main->Node().GetComponent<platform::CameraDirector>();
            if (!Brain) Brain = main->Node().AddComponent<platform::CameraDirector>();
        }
    }
}

void CameraManager::OnDestroy() {
    // A duplicate being destroyed must not clear the pointer to the surviving manager.
    if (instance_ == this) instance_ = nullptr;
}

void CameraManager::AddCamera(platform::VirtualCamera* camera) {
    if (!camera) return;
    if (std::any_of(Cameras.begin(), Cameras.end(), [&](const auto& c) { return c.Get() == camera; })) return;
    Cameras.emplace_back(camera);
}

platform::VirtualCamera* CameraManager::GetActiveCamera() const { return Brain ? Brain->ActiveVirtualCamera() : nullptr; }

void CameraManager::SetFollowTarget(platform::SceneNode* target) {
    if (platform::VirtualCamera* active = GetActiveCamera()) active->Follow = target;
}

void CameraManager::SetLookAtTarget(platform::SceneNode* target) {
    if (platform::VirtualCamera* active = GetActiveCamera()) active->LookAt = target;
}

void CameraManager::SwitchCamera(platform::VirtualCamera* camera) {
    platform::VirtualCamera* active = GetActiveCamera();
    if (!camera || !active) {
        platform::Log::Warning("CameraManager: no live camera to switch from", this);
        return;
    }
    if (camera == active) return;
    // With the live camera at 10, the new one is set to 10 and the old one falls to 9, whatever
    // priority the new one had before.
    camera->Priority = active->Priority;
    active->Priority -= 1;
}

void DepthTexture::Start() {
    cam = Node().GetComponent<platform::Camera>();
    if (cam) cam->depthTexture = true;
}

SQUAD_REGISTER_COMPONENT(CameraManager);
SQUAD_REGISTER_COMPONENT(DepthTexture);

}  // namespace gameplay

#pragma once
// The registry of the scene's virtual cameras: it hands follow and look-at targets to the live
// one and switches to another by taking over its priority. The first instance wins; a second
// destroys its own node.
#include <vector>

#include "platform/camera/Camera.h"
#include "platform/camera/CameraDirector.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/core/Component.h"

namespace gameplay {

class CameraManager : public platform::Component {
public:
    static CameraManager* Instance() { return instance_; }

    void Init();
    void AddCamera(platform::VirtualCamera* camera);
    // The director's live virtual camera, or null.
    platform::VirtualCamera* GetActiveCamera() const;
    void SetFollowTarget(platform::SceneNode* target);
    void SetLookAtTarget(platform::SceneNode* target);
    // The given camera takes the live camera's priority and the live one drops by 1.
    void SwitchCamera(platform::VirtualCamera* camera);

    void Awake() override;
    void OnDestroy() override;

    std::vector<platform::Ref<platform::VirtualCamera>> Cameras;
    platform::Ref<platform::CameraDirector> Brain;

private:
    static CameraManager* instance_;
};

// Makes the camera of its node render a depth texture, from its first start.
class DepthTexture : public platform::Component {
public:
    void Start() override;
    platform::Ref<platform::Camera> cam;
};

}  // namespace gameplay

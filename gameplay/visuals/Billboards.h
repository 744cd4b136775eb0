#pragma once
// Pictures and world-space canvases that turn toward the camera.
//   CameraBillboard     keeps its node parallel to the camera's image plane (plus an offset turn)
//   UIBillboard         carries a world-space canvas above its first parent, riding under the
//                       camera's node so it keeps the camera's orientation; removes itself once
//                       that parent is gone; runs only while its renderer is in the camera's view
//   DirectionBillboard  holds a fixed world orientation: _direction times 90 degrees per axis
//   LookAtCamera        takes the camera's orientation after every frame's updates
#include "platform/camera/Camera.h"
#include "platform/core/Component.h"
#include "platform/core/SceneNode.h"
#include "platform/math/Vector.h"
#include "platform/render/RendererVisibility.h"
#include "platform/ui/Canvas.h"

namespace gameplay {

class BillboardBase : public platform::Component {
public:
    void Init(platform::SceneNode* target) { _target = target; }
    virtual void LookAtTarget() = 0;

protected:
    platform::SceneNode* Target() const { return _target.Get(); }

private:
    platform::Ref<platform::SceneNode> _target;
};

class CameraBillboard : public BillboardBase {
public:
    void Awake() override;
    void Update() override { LookAtTarget(); }
    void LookAtTarget() override;
    void VisitFields(platform::FieldVisitor& v) override;

    platform::Vec3 rotationOffset{0, 0, 0};  // Euler degrees
};

class UIBillboard : public BillboardBase, public platform::IVisibilityReceiver {
public:
    void Awake() override;
    void OnEnable() override { platform::RendererVisibility::Watch(*this); }
    void OnDestroy() override { platform::RendererVisibility::Unwatch(*this); }
    void Update() override;
    void LookAtTarget() override {}
    void OnBecameVisible() override { SetEnabled(true); }
    void OnBecameInvisible() override { SetEnabled(false); }
    void VisitFields(platform::FieldVisitor& v) override;

    platform::Ref<platform::Canvas> _canvas;
    float _yOffset = 1.5f;

private:
    platform::Ref<platform::Camera> _camera;
};

class DirectionBillboard : public platform::Component {
public:
    void LateUpdate() override;
    void VisitFields(platform::FieldVisitor& v) override;

    platform::Vec3 _direction{0, 0, 0};
};

class LookAtCamera : public platform::Component {
public:
    void Awake() override;
    void LateUpdate() override;

private:
    platform::Ref<platform::Camera> mCamera;
};

}  // namespace gameplay

/*
 * Four ways of orienting a node, differing in where the orientation comes from and when it is
 * applied. CameraBillboard copies the camera's rotation in Update, UIBillboard inherits it by
 * moving under the camera's node, and the other two set theirs in LateUpdate, after the frame's
 * Update calls.
 */
#include "gameplay/visuals/Billboards.h"

#include "platform/reflect/FieldVisitor.h"
#include "platform/reflect/Operations.h"
#include "platform/reflect/TypeRegistry.h"

namespace gameplay {

void CameraBillboard::Awake() {
    if (platform::Camera* camera = platform::Camera::Main()) Init(&camera->Node());
}

void CameraBillboard::LookAtTarget() {
    // The offset is the right-hand factor, so it turns about the camera's own axes rather than the
    // world's.
    if (platform::SceneNode* target = Target()) Node().SetRotation(target->Rotation() * platform::Quat::Euler(rotationOffset));
}

void CameraBillboard::VisitFields(platform::FieldVisitor& v) { v.Field("rotationOffset", rotationOffset); }

void UIBillboard::Awake() {
    // The parent must be taken before the node moves under the camera, or the canvas would follow
    // the camera instead.
    Init(Node().Parent());
    _camera = platform::Camera::Main();
    platform::Camera* camera = _camera.Get();
    if (!camera) return;
    // The canvas's event camera is the main camera: world-space canvases take their presses
    // through Camera::Main already.
    Node().SetParent(&camera->Node(), true);
}

void UIBillboard::Update() {
    platform::SceneNode* target = Target();
    if (!target) {
        // After the move, destroying the followed node no longer takes this one with it, so it has
        // to remove itself.
        Node().Destroy();
        return;
    }
    Node().SetPosition(target->Position() + platform::Vec3{0, _yOffset, 0});
}

void UIBillboard::VisitFields(platform::FieldVisitor& v) {
    v.Field("_canvas", _canvas);
    v.Field("_yOffset", _yOffset);
}

void DirectionBillboard::LateUpdate() { Node().SetEulerAngles(_direction * 90.0f); }

void DirectionBillboard::VisitFields(platform::FieldVisitor& v) { v.Field("_direction", _direction); }

void LookAtCamera::Awake() { mCamera = platform::Camera::Main(); }

void LookAtCamera::LateUpdate() {
    platform::Camera* camera = mCamera.Get();
    if (!camera) return;
    const platform::SceneNode& eye = camera->Node();
    // Looking along the camera's forward, not at its position, keeps nodes at the screen's edge
    // parallel to the image plane.
    Node().LookAt(Node().Position() + eye.Forward(), eye.Up());
}

SQUAD_REGISTER_COMPONENT(CameraBillboard);
SQUAD_REGISTER_COMPONENT(UIBillboard);
SQUAD_REGISTER_COMPONENT(DirectionBillboard);
SQUAD_REGISTER_COMPONENT(LookAtCamera);
SQUAD_REGISTER_OPERATION(CameraBillboard, "Init", &CameraBillboard::Init);

}  // namespace gameplay

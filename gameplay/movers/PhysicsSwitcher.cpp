/*
 * Keeps a rigidbody and a collider in line with the flags held here and turns the node by tween.
 * Awake pushes the configured flags out; after that the setters update flag and object together,
 * so writing a flag directly leaves the object unchanged. Update runs the countdown that ends in
 * SetPhysicsEnabled(false). Turn requests pass from RotateToPosition to SetRotationEuler, which
 * runs one tween at a time.
 */
#include "gameplay/movers/PhysicsSwitcher.h"

#include "platform/core/SceneNode.h"
#include "platform/core/Time.h"
#include "platform/math/Mathf.h"
#include "platform/math/Quat.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/render/MeshRenderer.h"
#include "platform/tween/Tweens.h"

namespace gameplay {

using platform::Vec3;

void PhysicsSwitcher::Awake() {
    autodisableTimer = Timer(autodisableTime);
    if (platform::SceneNode* marker = debugHolderTrans.Get()) marker->SetActive(isDebugEnabled);
    initRotationEuler = Node().EulerAngles();
    // Passing each flag to its own setter applies the configured value to the body and collider.
    SetPhysicsEnabled(isPhysicsEnabled);
    SetIsSolid(isSolid);
}

void PhysicsSwitcher::Start() {
    if (rb) initAngularDrag = rb->AngularDrag();
}

void PhysicsSwitcher::OnEnable() {
    // With isAutodisableAtStart set, each enabling asks for a new countdown, not just the first.
    if (isAutodisableAtStart) isNeedAutodisable = true;
    autodisableTimer.Reload();
}

void PhysicsSwitcher::Update() {
    if (!isNeedAutodisable) return;
    autodisableTimer.Update(platform::Time::DeltaTime());
    if (!autodisableTimer.IsFinish()) return;
    SetPhysicsEnabled(false);
    // One request gives one switch-off: physics enabled again later stays on until another
    // request.
    isNeedAutodisable = false;
    autodisableTimer.Reload();
}

// The tween's completion callback captures this component, so the tween must not outlive it.
void PhysicsSwitcher::OnDestroy() { DisableRotateTween(); }

void PhysicsSwitcher::SetPhysicsEnabled(bool enabled) {
    isPhysicsEnabled = enabled;
    if (platform::Rigidbody* body = rb.Get()) {
        if (enabled) {
            body->SetIsKinematic(false);
        } else {
            // Cleared before the body turns kinematic, so that its old speed does not carry over
            // to when simulation resumes.
            body->SetVelocity(Vec3::Zero());
            body->SetIsKinematic(true);
        }
    }
    if (isDebugEnabled && debugSprRenderer)
        debugSprRenderer->SetColor(enabled ? platform::Color{0, 1, 0, 1} : platform::Color{1, 0, 0, 1});
}

void PhysicsSwitcher::SetIsSolid(bool solid) {
    isSolid = solid;
    if (col) col->SetIsTrigger(!solid);
}

void PhysicsSwitcher::SetAutodisableEnabled(bool enabled) {
    isNeedAutodisable = enabled;
    // Reloaded on every call, so a repeated request waits the full autodisableTime again.
    autodisableTimer.Reload();
}

void PhysicsSwitcher::DisableCollidersCollisions(platform::Collider* col1, platform::Collider* col2) {
    if (col1 && col2) platform::Physics::IgnoreCollision(*col1, *col2, true);
}

void PhysicsSwitcher::StopBody() {
    if (platform::Rigidbody* body = rb.Get()) {
        body->SetVelocity(Vec3::Zero());
        body->SetAngularVelocity(Vec3::Zero());
    }
}

void PhysicsSwitcher::SetRotationEuler(Vec3 rotEuler) {
    // Comes before the check for a running turn, so even a request whose angles are dropped stops
    // the body.
    StopBody();
    if (rbRotateTween.IsActive()) return;
    rbRotateTween = platform::Tweens::Rotate(Node(), rotEuler, rotateDuration, platform::RotateMode::Shortest)
                        .OnComplete([this] {
                            // Stops the body again, since it may have picked up speed during the
                            // turn.
                            StopBody();
                            if (rbRotateTween.IsActive()) rbRotateTween.Kill();
                        });
}

void PhysicsSwitcher::RotateToPosition(Vec3 pos) {
    Vec3 flat = pos - Node().Position();
    flat.y = 0;
    const Vec3 current = Node().EulerAngles();
    const Vec3 look = flat.SqrMagnitude() >= platform::kEqualityEpsilonSq
                          ? platform::Quat::LookRotation(flat, Vec3::Up()).EulerAngles()
                          : current;
    // Disabled axes keep their current angle. With the defaults, current (10, 350, 0) and look (0,
    // 20, 0) give (10, 20, 0), and the shortest turn to it is 30 degrees, not 330.
    SetRotationEuler({isRotateX ? look.x : current.x, isRotateY ? look.y : current.y, isRotateZ ? look.z : current.z});
}

void PhysicsSwitcher::DisableRotateTween() {
    if (rbRotateTween.IsActive()) rbRotateTween.Kill();
    rbRotateTween = {};
}

// Reads the body's node when there is one, which may differ from the node that the tween turns.
Vec3 PhysicsSwitcher::GetRotationEuler() const {
    const Vec3 e = (rb ? rb->Node() : Node()).EulerAngles();
    // An angle of -90 becomes 270. For a tiny negative angle, float rounding can make Repeat
    // return 360 itself, which is mapped to 0 to keep the range half-open.
    auto wrap = [](float a) { return platform::mathf::Repeat(a, 360.0f) >= 360.0f ? 0.0f : platform::mathf::Repeat(a, 360.0f); };
    return {wrap(e.x), wrap(e.y), wrap(e.z)};
}

void PhysicsSwitcher::VisitFields(platform::FieldVisitor& v) {
    v.Field("rb", rb);
    v.Field("col", col);
    v.Field("isDebugEnabled", isDebugEnabled);
    v.Field("debugHolderTrans", debugHolderTrans);
    v.Field("debugSprRenderer", debugSprRenderer);
    v.Field("isPhysicsEnabled", isPhysicsEnabled);
    v.Field("isSolid", isSolid);
    v.Field("isAutodisableAtStart", isAutodisableAtStart);
    v.Field("autodisableTime", autodisableTime);
    v.Field("rotateDuration", rotateDuration);
    v.Field("isRotateX", isRotateX);
    v.Field("isRotateY", isRotateY);
    v.Field("isRotateZ", isRotateZ);
}

SQUAD_REGISTER_COMPONENT(PhysicsSwitcher);

}  // namespace gameplay

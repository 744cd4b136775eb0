/*
 * Computes a camera's view for one frame, from the follow position through extensions and hooks to
 * aim and noise. The damped position is carried from frame to frame in `rawPosition_`, apart from
 * what extensions, hooks and noise add. Enabling registers the camera with the system and restarts
 * the damping; disabling takes it out again.
 */
#include "platform/camera/VirtualCamera.h"

#include <algorithm>
#include <cmath>

#include "platform/camera/CameraExtension.h"
#include "platform/camera/CameraSystem.h"
#include "platform/core/Engine.h"
#include "platform/reflect/FieldVisitor.h"
#include "platform/reflect/TypeRegistry.h"

namespace platform {

SQUAD_REGISTER_COMPONENT(VirtualCamera);

void VirtualCamera::VisitFields(FieldVisitor& v) {
    v.Field("Follow", Follow);
    v.Field("LookAt", LookAt);
    v.Field("FollowOffset", FollowOffset);
    v.Field("Damping", Damping);
    v.Field("Priority", Priority);
    v.Field("FieldOfView", FieldOfView);
    v.Field("Noise", noise_);
}

void VirtualCamera::OnEnable() {
    CameraSystem& system = Engine::Current().RequireSystem<CameraSystem>();
    activationStamp_ = system.NextActivationStamp();
    // Makes the next update jump to the goal instead of gliding from where the camera was when
    // last enabled.
    hasRaw_ = false;
    system.Add(*this);
}

void VirtualCamera::OnDisable() {
    live_ = false;
    if (auto* system = Engine::Current().GetSystem<CameraSystem>()) system->Remove(*this);
}

int VirtualCamera::AddPostBodyHook(PostBodyHook hook) {
    int id = nextHookId_++;
    hooks_.emplace_back(id, std::move(hook));
    return id;
}

void VirtualCamera::RemovePostBodyHook(int id) {
    std::erase_if(hooks_, [id](const auto& h) { return h.first == id; });
}

Vec3 VirtualCamera::BodyPosition(float dt) {
    SceneNode* follow = Follow.Get();
    if (!follow) return Node().Position();
    Vec3 goal = follow->Position() + FollowOffset;
    if (Damping <= 0.0f || !hasRaw_) return goal;
    // Frame-rate independent exponential approach.
    float k = 1.0f - std::exp(-dt / Damping);
    // With Damping 0.5 and dt 0.5, k is 1 - e^-1, about 0.63; two steps of 0.25 cover the same
    // share of the gap to a resting goal.
    return rawPosition_ + (goal - rawPosition_) * k;
}

void VirtualCamera::UpdateState(float dt) {
    Vec3 position = BodyPosition(dt);
    // Stored before extensions and hooks run, so their changes do not feed into the next damping
    // step.
    rawPosition_ = position;
    hasRaw_ = true;

    for (CameraExtension* ext : Node().GetComponents<CameraExtension>())
        if (ext->IsActiveAndEnabled()) ext->PostBody(*this, position);
    // A hook may remove hooks; iterate over a copy.
    auto hooks = hooks_;
    for (auto& [id, hook] : hooks) hook(*this, position);

    Quat rotation = Node().Rotation();
    if (SceneNode* target = LookAt.Get()) {
        Vec3 dir = target->Position() - position;
        // A target almost at the camera gives no usable direction, so the node's own rotation
        // stays.
        if (dir.SqrMagnitude() > 1e-10f) rotation = Quat::LookRotation(dir);
    }
    Node().SetPositionAndRotation(position, rotation);

    noise_.Advance(dt);
    // The offset is in camera axes, hence the turn by `rotation`.
    state_.position = position + rotation * noise_.PositionOffset();
    state_.rotation = rotation * Quat::Euler(noise_.RotationOffset());
    state_.fieldOfView = FieldOfView;
}

}  // namespace platform

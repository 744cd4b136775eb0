/*
 * Chooses one virtual camera per Apply call and writes its state, possibly blended with an earlier
 * view, to this node and its Camera. The component joins the CameraSystem while enabled. active_
 * holds the current choice, and output_ the last written view, from which the next blend starts.
 */
#include "platform/camera/CameraDirector.h"

#include "platform/camera/Camera.h"
#include "platform/camera/CameraSystem.h"
#include "platform/core/Engine.h"
#include "platform/math/Mathf.h"
#include "platform/reflect/FieldVisitor.h"
#include "platform/reflect/TypeRegistry.h"

namespace platform {

namespace {

// The comparison is strict, so on a full tie the earlier candidate stays. With priorities 5, 10,
// 10 the later stamp decides between the two tens.
bool Better(const VirtualCamera* a, const VirtualCamera* b) {
    if (!b) return true;
    if (a->Priority != b->Priority) return a->Priority > b->Priority;
    return a->ActivationStamp() > b->ActivationStamp();
}

}  // namespace

SQUAD_REGISTER_COMPONENT(CameraDirector);

void CameraDirector::VisitFields(FieldVisitor& v) { v.Field("DefaultBlend", DefaultBlend); }

void CameraDirector::OnEnable() { Engine::Current().RequireSystem<CameraSystem>().Add(*this); }

void CameraDirector::OnDisable() {
    if (VirtualCamera* old = active_.Get()) old->live_ = false;
    // output_ and hasOutput_ are kept, so after re-enabling, the next choice can blend from the
    // last view written.
    active_ = nullptr;
    if (auto* system = Engine::Current().GetSystem<CameraSystem>()) system->Remove(*this);
}

void CameraDirector::Apply(const std::vector<VirtualCamera*>& candidates, float dt) {
    VirtualCamera* best = nullptr;
    for (VirtualCamera* camera : candidates)
        if (camera->IsActiveAndEnabled() && Better(camera, best)) best = camera;

    VirtualCamera* previous = active_.Get();
    if (best != previous) {
        if (previous) previous->live_ = false;
        active_ = best;
        // Blend only between two views: the first camera ever shown is cut to.
        if (best && hasOutput_ && DefaultBlend > 0) {
            // Starts from what was last shown, not from the previous camera's state, so a switch
            // in the middle of a blend doesn't jump.
            blendFrom_ = output_;
            blendElapsed_ = 0;
            blendDuration_ = DefaultBlend;
        } else {
            // Also cancels a blend still running towards the camera that was replaced.
            blendDuration_ = 0;
        }
    }
    if (!best) return;  // nothing to show: the main camera stays where it is
    best->live_ = true;

    CameraState target = best->State();
    if (IsBlending()) {
        // Time is added first, so the switching frame already moves: a 2 s blend with dt 0.5
        // starts at t = 0.25. The clamp makes the last step land exactly on the target.
        blendElapsed_ += dt;
        float t = mathf::Clamp01(blendElapsed_ / blendDuration_);
        target.position = Vec3::LerpUnclamped(blendFrom_.position, target.position, t);
        target.rotation = Quat::Slerp(blendFrom_.rotation, target.rotation, t);
        target.fieldOfView = mathf::LerpUnclamped(blendFrom_.fieldOfView, target.fieldOfView, t);
    }
    output_ = target;
    hasOutput_ = true;
    Node().SetPositionAndRotation(output_.position, output_.rotation);
    if (Camera* camera = GetComponent<Camera>()) camera->fieldOfView = output_.fieldOfView;
}

}  // namespace platform

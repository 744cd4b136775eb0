/*
 * Turns bones according to the animator's current state. Awake records the animator and each
 * bone's rest rotation, and Apply, run from LateUpdate or called directly, picks the clip for the
 * state and sets each bone relative to that rest.
 */
#include "platform/anim/PoseAnimation.h"

#include <cmath>

#include "platform/anim/Animator.h"
#include "platform/core/SceneNode.h"
#include "platform/physics/Rigidbody.h"
#include "platform/reflect/FieldVisitor.h"
#include "platform/reflect/TypeRegistry.h"

namespace platform {

void PoseTrack::VisitFields(FieldVisitor& v) {
    v.Field("bone", bone);
    v.Field("x", x);
    v.Field("y", y);
    v.Field("z", z);
}

void PoseClip::VisitFields(FieldVisitor& v) {
    v.Field("state", state);
    v.Field("tracks", tracks);
}

void PoseAnimation::VisitFields(FieldVisitor& v) { v.Field("clips", clips); }

void PoseAnimation::Awake() {
    animator_ = GetComponent<Animator>();
    // Rest rotations are taken only here, so a bone that first appears in clips later has none and
    // Apply skips it. A bone used by several clips gets one entry.
    for (const PoseClip& clip : clips)
        for (const PoseTrack& track : clip.tracks)
            if (SceneNode* bone = track.bone.Get())
                if (!FindRest(bone)) rest_.push_back({bone, bone->LocalRotation()});
}

const PoseAnimation::Rest* PoseAnimation::FindRest(const SceneNode* bone) const {
    for (const Rest& r : rest_)
        if (r.bone.Get() == bone) return &r;
    return nullptr;
}

void PoseAnimation::LateUpdate() { Apply(); }

void PoseAnimation::Apply() {
    const Animator* animator = animator_.Get();
    if (!animator) return;
    const PoseClip* clip = nullptr;
    // If several clips name the same state, the last one wins. With no match the bones keep the
    // rotation they have.
    for (const PoseClip& c : clips)
        if (c.state == animator->CurrentStateName()) clip = &c;
    if (!clip) return;
    bool loop = false;
    for (const AnimatorState& s : animator->States())
        if (s.name == clip->state) loop = s.loop;
    const float n = animator->NormalizedTime();
    // At normalised time 2.25 a looping state reads the curves at 0.25, a non-looping one at 1.
    const float t = loop ? n - std::floor(n) : std::min(n, 1.0f);
    for (const PoseTrack& track : clip->tracks) {
        SceneNode* bone = track.bone.Get();
        const Rest* rest = FindRest(bone);
        if (!bone || !rest) continue;
        const Rigidbody* body = bone->GetComponent<Rigidbody>();
        if (body && body->IsActiveAndEnabled() && !body->IsKinematic()) continue;
        // Starting from the rest rotation rather than the present one keeps the turn from building
        // up frame after frame.
        bone->SetLocalRotation(rest->rotation * Quat::Euler(track.x.Evaluate(t), track.y.Evaluate(t), track.z.Evaluate(t)));
    }
}

SQUAD_REGISTER_COMPONENT(PoseAnimation);

}  // namespace platform

/*
 * Holds a ragdoll kinematic from Start until a squad unit touches the trigger or KnockDown is
 * called directly, then simulates the skeleton and pushes its bodies. Both routes end in
 * KnockDown, whose flag lets the fall happen once.
 */
#include "gameplay/ragdoll/RagdollKnockdown.h"

#include "platform/core/Log.h"
#include "platform/core/SceneNode.h"
#include "platform/physics/Collider.h"
#include "platform/reflect/FieldVisitor.h"
#include "platform/reflect/TypeRegistry.h"

namespace gameplay {

void RagdollKnockdown::Start() {
    if (!_handler) {
        platform::Log::Warning("RagdollKnockdown: no RagdollHandler", this);
        return;
    }
    if (_applyParameters) _handler->SetParameters(RagdollBodyParameters::Instance());
    _handler->DeactivateAll();
}

void RagdollKnockdown::OnTriggerEnter(platform::Collider& other) {
    if (_knockedDown || other.IsDestroyRequested() || !other.Node().CompareTag("PlayerUnit")) return;
    KnockDown(other.Node().Position());
}

void RagdollKnockdown::KnockDown(platform::Vec3 from) {
    RagdollHandler* handler = _handler.Get();
    // Without a handler the flag stays false, so a later call can still knock the figure over.
    if (_knockedDown || !handler) return;
    _knockedDown = true;
    // Must come before the push, since forces do not move a kinematic body.
    handler->ActivateAll();
    platform::Vec3 away = handler->Node().Position() - from;
    // Height difference is dropped so that `_lift` alone decides the upward speed.
    away.y = 0;
    // With the defaults, a hit from (0, 0, 0) on a figure at (0, 1, 4) gives the direction (0, 0,
    // 1) and the push (0, 1.5, 3).
    const platform::Vec3 push = away.Normalized() * _push + platform::Vec3::Up() * _lift;
    for (const auto& bone : handler->bones) {
        BonePhysics* physics = bone ? bone->Physics() : nullptr;
        // VelocityChange ignores mass, so light and heavy bones leave at the same speed.
        if (platform::Rigidbody* body = physics ? physics->attachedRigidbody.Get() : nullptr)
            body->AddForce(push, platform::ForceMode::VelocityChange);
    }
}

void RagdollKnockdown::VisitFields(platform::FieldVisitor& v) {
    v.Field("_handler", _handler);
    v.Field("_push", _push);
    v.Field("_lift", _lift);
    v.Field("_applyParameters", _applyParameters);
}

SQUAD_REGISTER_COMPONENT(RagdollKnockdown);

}  // namespace gameplay

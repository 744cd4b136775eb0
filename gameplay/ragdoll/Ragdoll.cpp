/*
 * Switches a set of bodies and colliders between simulated and inert, and raises the matching
 * callbacks last, so they see the finished state. Repeating the same state is not filtered out:
 * the callbacks run again. Awake switches off, so the disable list is raised once at creation.
 */
#include "gameplay/ragdoll/Ragdoll.h"

#include "platform/reflect/FieldVisitor.h"
#include "platform/reflect/Operations.h"
#include "platform/reflect/TypeRegistry.h"

namespace gameplay {

void Ragdoll::Awake() { SetIsRagdollActive(false); }

void Ragdoll::SetIsRagdollActive(bool active) {
    // A mass of 10 over 4 entries gives 2.5 each; empty entries count too. The test avoids
    // dividing by zero.
    const float share = _rbs.empty() ? 0.0f : _mass / float(_rbs.size());
    for (const auto& rb : _rbs) {
        if (!rb) continue;
        rb->SetIsKinematic(!active);
        rb->SetMass(share);
    }
    for (const auto& collider : _colliders)
        if (collider) collider->SetEnabled(active);
    (active ? _onEnableRagdoll : _onDisableRagdoll).Invoke();
}

void Ragdoll::VisitFields(platform::FieldVisitor& v) {
    v.Field("_mass", _mass);
    v.Field("_rbs", _rbs);
    v.Field("_centerBody", _centerBody);
    v.Field("_colliders", _colliders);
    v.Field("_onEnableRagdoll", _onEnableRagdoll);
    v.Field("_onDisableRagdoll", _onDisableRagdoll);
}

SQUAD_REGISTER_COMPONENT(Ragdoll);
SQUAD_REGISTER_OPERATION(Ragdoll, "SetIsRagdollActive", &Ragdoll::SetIsRagdollActive);

}  // namespace gameplay

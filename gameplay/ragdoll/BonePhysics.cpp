/*
 * Keeps the links to the physics parts of one bone and writes tuning values into those that are
 * present. Start copies the body's constraints, and from then on Constraints answers with the
 * copy, whatever is changed on the body later.
 */
#include "gameplay/ragdoll/BonePhysics.h"

#include "gameplay/ragdoll/RagdollHandler.h"
#include "platform/core/SceneNode.h"
#include "platform/reflect/FieldVisitor.h"
#include "platform/reflect/TypeRegistry.h"

namespace gameplay {

void BonePhysics::Start() {
    if (platform::Rigidbody* body = attachedRigidbody.Get()) constraints = body->Constraints();
    // Set even without a body; Constraints then answers 0.
    _started = true;
}

uint32_t BonePhysics::Constraints() const {
    if (_started) return constraints;
    const platform::Rigidbody* body = attachedRigidbody.Get();
    return body ? body->Constraints() : 0;
}

void BonePhysics::SetParameters(const RagdollBoneParameters* p) {
    if (!p) return;
    if (platform::Rigidbody* body = attachedRigidbody.Get()) {
        body->SetMass(p->mass);
        body->SetDrag(p->drag);
        body->SetAngularDrag(p->angularDrag);
        body->SetUseGravity(p->useGravity);
    }
    // An entry without a material leaves the collider's current one in place.
    if (platform::Collider* collider = _collider.Get())
        if (p->physicsMaterial) collider->SetMaterial(*p->physicsMaterial);
    if (platform::CharacterJoint* joint = attachedJoint.Get()) {
        // All four limits are written together, so an entry whose limits were left at their
        // defaults still replaces those of the joint.
        joint->SetLimit(platform::JointLimit::Swing1, p->swing1.Get());
        joint->SetLimit(platform::JointLimit::Swing2, p->swing2.Get());
        joint->SetLimit(platform::JointLimit::LowTwist, p->lowTwist.Get());
        joint->SetLimit(platform::JointLimit::HighTwist, p->highTwist.Get());
    }
}

// Overwrites all four links, including ones set by hand; the bone type is kept.
void BonePhysics::Reset() {
    mainHandler = Node().GetComponentInParent<RagdollHandler>();
    attachedRigidbody = GetComponent<platform::Rigidbody>();
    attachedJoint = GetComponent<platform::CharacterJoint>();
    _collider = GetComponent<platform::Collider>();
}

// The copied constraints and the started flag are left out, as Start takes them anew from the
// body.
void BonePhysics::VisitFields(platform::FieldVisitor& v) {
    v.Field("mainHandler", mainHandler);
    v.Field("ragdollType", ragdollType);
    v.Field("attachedRigidbody", attachedRigidbody);
    v.Field("attachedJoint", attachedJoint);
    v.Field("_collider", _collider);
}

SQUAD_REGISTER_COMPONENT(BonePhysics);

}  // namespace gameplay

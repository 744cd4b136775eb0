/*
 * Holds the settings of a limited joint and tells the physics world when they change. Setters
 * store the value first and then call Changed(), which reports only while the component is active
 * and an engine is current; otherwise the value is just kept. Enabling registers the joint with
 * the world and disabling removes it. The four angles live in their own floats, while soft_
 * supplies bounciness and contact distance, so Limit() joins the two.
 */
#include "platform/physics/CharacterJoint.h"

#include "platform/core/Engine.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/reflect/FieldVisitor.h"
#include "platform/reflect/TypeRegistry.h"

namespace platform {

SQUAD_REGISTER_COMPONENT(CharacterJoint);

void CharacterJoint::VisitFields(FieldVisitor& v) {
    v.Field("connectedBody", connectedBody_);
    v.Field("anchor", anchor_);
    v.Field("axis", axis_);
    v.Field("swing1Limit", swing1_);
    v.Field("swing2Limit", swing2_);
    v.Field("lowTwistLimit", lowTwist_);
    v.Field("highTwistLimit", highTwist_);
    Changed();
}

void CharacterJoint::Changed() {
    if (!IsActiveAndEnabled() || !Engine::HasCurrent()) return;
    if (auto* world = Engine::Current().GetSystem<PhysicsWorld>()) world->JointChanged();
}

void CharacterJoint::SetConnectedBody(Rigidbody* body) { connectedBody_ = body; Changed(); }
void CharacterJoint::SetAnchor(Vec3 anchor) { anchor_ = anchor; Changed(); }
void CharacterJoint::SetAxis(Vec3 axis) { axis_ = axis; Changed(); }
void CharacterJoint::SetSwing1Limit(float deg) { swing1_ = deg; Changed(); }
void CharacterJoint::SetSwing2Limit(float deg) { swing2_ = deg; Changed(); }
void CharacterJoint::SetLowTwistLimit(float deg) { lowTwist_ = deg; Changed(); }
void CharacterJoint::SetHighTwistLimit(float deg) { highTwist_ = deg; Changed(); }

void CharacterJoint::SetLimit(JointLimit which, const SoftJointLimit& limit) {
    // Stores the angle here too, but this copy is not read back: after SetLimit() with 30 and
    // SetSwing1Limit(50), Limit() overwrites the stale 30 with 50.
    soft_[int(which)] = limit;
    switch (which) {
        case JointLimit::Swing1: SetSwing1Limit(limit.limit); break;
        case JointLimit::Swing2: SetSwing2Limit(limit.limit); break;
        case JointLimit::LowTwist: SetLowTwistLimit(limit.limit); break;
        case JointLimit::HighTwist: SetHighTwistLimit(limit.limit); break;
    }
}

SoftJointLimit CharacterJoint::Limit(JointLimit which) const {
    SoftJointLimit out = soft_[int(which)];
    switch (which) {
        case JointLimit::Swing1: out.limit = swing1_; break;
        case JointLimit::Swing2: out.limit = swing2_; break;
        case JointLimit::LowTwist: out.limit = lowTwist_; break;
        case JointLimit::HighTwist: out.limit = highTwist_; break;
    }
    return out;
}

void CharacterJoint::OnEnable() { PhysicsWorld::Current().Register(*this); }

void CharacterJoint::OnDisable() {
    // Teardown can reach this with no current engine or no physics world, and then there is
    // nothing to unregister from.
    if (!Engine::HasCurrent()) return;
    if (auto* world = Engine::Current().GetSystem<PhysicsWorld>()) world->Unregister(*this);
}

}  // namespace platform

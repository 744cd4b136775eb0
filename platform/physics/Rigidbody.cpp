/*
 * Keeps a body's settings and collects what callers ask of it until the physics world picks it up.
 * Setters change the stored values at once and raise flags in pending_; forces add up there, and
 * move targets wait there too. The world gets at that state through PendingState and writes
 * velocities back with StoreSimulatedVelocity, so the methods here never move the node themselves.
 */
#include "platform/physics/Rigidbody.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/reflect/FieldVisitor.h"
#include "platform/reflect/TypeRegistry.h"

namespace platform {

namespace {

// `xFlag` is the X bit, with Y and Z on the next two bits up. Flags 10 with kFreezePositionX (2)
// match bits 2 and 8, so (5, 6, 7) becomes (0, 6, 0).
Vec3 MaskAxes(Vec3 v, uint32_t flags, uint32_t xFlag) {
    if (flags & xFlag) v.x = 0;
    if (flags & (xFlag << 1)) v.y = 0;
    if (flags & (xFlag << 2)) v.z = 0;
    return v;
}

}  // namespace

SQUAD_REGISTER_COMPONENT(Rigidbody);

void Rigidbody::VisitFields(FieldVisitor& v) {
    v.Field("mass", mass_);
    v.Field("drag", drag_);
    v.Field("angularDrag", angularDrag_);
    v.Field("useGravity", useGravity_);
    v.Field("isKinematic", isKinematic_);
    v.Field("constraints", constraints_);
    v.Field("velocity", velocity_);
    v.Field("angularVelocity", angularVelocity_);
    // Fields may have been written directly: the world re-reads everything.
    pending_.settingsChanged = true;
    pending_.velocityChanged = true;
}

Vec3 Rigidbody::WorldCenterOfMass() const { return Node().Position(); }

void Rigidbody::Changed() { pending_.settingsChanged = true; }

void Rigidbody::SetMass(float kg) { mass_ = std::max(kg, 1e-7f); Changed(); }
void Rigidbody::SetDrag(float drag) { drag_ = std::max(drag, 0.0f); Changed(); }
void Rigidbody::SetAngularDrag(float drag) { angularDrag_ = std::max(drag, 0.0f); Changed(); }
void Rigidbody::SetUseGravity(bool on) { useGravity_ = on; Changed(); }

void Rigidbody::SetIsKinematic(bool on) {
    if (on == isKinematic_) return;
    isKinematic_ = on;
    if (on) {
        velocity_ = {};
        angularVelocity_ = {};
    }
    pending_.velocityChanged = true;
    Changed();
}

void Rigidbody::SetConstraints(uint32_t flags) {
    // Bits outside the six locks are dropped: 3 is stored as 2.
    constraints_ = flags & kFreezeAll;
    velocity_ = MaskAxes(velocity_, constraints_, kFreezePositionX);
    angularVelocity_ = MaskAxes(angularVelocity_, constraints_, kFreezeRotationX);
    pending_.velocityChanged = true;
    Changed();
}

void Rigidbody::SetVelocity(Vec3 v) {
    if (isKinematic_) return;
    velocity_ = MaskAxes(v, constraints_, kFreezePositionX);
    pending_.velocityChanged = true;
}

void Rigidbody::SetAngularVelocity(Vec3 w) {
    if (isKinematic_) return;
    angularVelocity_ = MaskAxes(w, constraints_, kFreezeRotationX);
    pending_.velocityChanged = true;
}

void Rigidbody::AddForce(Vec3 force, ForceMode mode) {
    if (isKinematic_) return;
    switch (mode) {
        case ForceMode::Force: pending_.force += force; break;
        // Scaled by the mass at the time of the call, so that dividing by mass gives the
        // acceleration back: 3 m/s² on 2 kg is stored as 6 N. A later SetMass does not rescale it.
        case ForceMode::Acceleration: pending_.force += force * mass_; break;
        case ForceMode::Impulse: pending_.impulse += force; break;
        case ForceMode::VelocityChange: pending_.impulse += force * mass_; break;
    }
}

void Rigidbody::AddTorque(Vec3 torque, ForceMode mode) {
    if (isKinematic_) return;
    // Torques are taken as given for every mode: the body's inertia is only known to the world.
    if (mode == ForceMode::Force || mode == ForceMode::Acceleration) pending_.torque += torque;
    else pending_.angularImpulse += torque;
}

void Rigidbody::MovePosition(Vec3 worldPosition) {
    // Only the latest target is kept, unlike forces, which add up.
    pending_.hasMovePosition = true;
    pending_.movePosition = worldPosition;
}

void Rigidbody::MoveRotation(Quat worldRotation) {
    pending_.hasMoveRotation = true;
    pending_.moveRotation = worldRotation.Normalized();
}

void Rigidbody::OnEnable() {
    pending_.velocityChanged = true;
    Changed();
    PhysicsWorld::Current().Register(*this);
}

void Rigidbody::OnDisable() {
    // The engine or its physics world may already be gone here, and then there is no registry to
    // leave.
    if (!Engine::HasCurrent()) return;
    if (auto* world = Engine::Current().GetSystem<PhysicsWorld>()) world->Unregister(*this);
}

}  // namespace platform

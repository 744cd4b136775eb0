/*
 * Routes the component callbacks to hooks that subclasses fill in, and supplies one subclass that
 * passes velocity reads and writes on to the node's Rigidbody.
 */
#include "gameplay/trajectory/PhysicBodyBase.h"

#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/reflect/TypeRegistry.h"

namespace gameplay {

void PhysicBodyBase::Awake() {
    // Looked up before OnAwake, so that hook can already use rb().
    _rb = GetComponent<platform::Rigidbody>();
    OnAwake();
}

// A manual PhysicStep runs the same hook in addition to this one and does not replace it, so a
// body stepped by hand advances by both.
void PhysicBodyBase::FixedUpdate() { PhysicStepInternal(platform::Time::FixedDeltaTime()); }

void PhysicBodyBase::OnCollisionEnter(const platform::Collision& collision) { OnCollisionEnter_(collision); }

platform::Vec3 RigidbodyPhysicBodyWrapper::GetVelocity() const {
    if (platform::Rigidbody* body = rb()) return body->Velocity();
    platform::Log::Info("velocity get", this);
    return {};
}

// The body is checked on every call, so a missing one costs a log line and not a crash.
void RigidbodyPhysicBodyWrapper::SetVelocity(platform::Vec3 v) {
    if (platform::Rigidbody* body = rb()) return body->SetVelocity(v);
    platform::Log::Info("velocity set", this);
}

platform::Vec3 RigidbodyPhysicBodyWrapper::GetAngularVelocity() const {
    if (platform::Rigidbody* body = rb()) return body->AngularVelocity();
    platform::Log::Info("angular velocity get", this);
    return {};
}

void RigidbodyPhysicBodyWrapper::SetAngularVelocity(platform::Vec3 w) {
    if (platform::Rigidbody* body = rb()) return body->SetAngularVelocity(w);
    platform::Log::Info("angular velocity set", this);
}

SQUAD_REGISTER_COMPONENT(RigidbodyPhysicBodyWrapper);

}  // namespace gameplay

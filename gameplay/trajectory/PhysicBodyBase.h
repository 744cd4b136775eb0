#pragma once
// A physics body that can also be stepped by hand: every physics step (or on PhysicStep) it runs
// PhysicStepInternal with the step length. RigidbodyPhysicBodyWrapper maps it onto the node's
// Rigidbody.
#include <vector>

#include "platform/core/Component.h"
#include "platform/math/Vector.h"
#include "platform/physics/Rigidbody.h"

namespace gameplay {

class PhysicBodyBase : public platform::Component {
public:
    platform::Rigidbody* rb() const { return _rb.Get(); }

    virtual void OnAwake() {}
    virtual platform::Vec3 GetVelocity() const = 0;
    virtual void SetVelocity(platform::Vec3 v) = 0;
    virtual platform::Vec3 GetAngularVelocity() const = 0;
    virtual void SetAngularVelocity(platform::Vec3 w) = 0;
    virtual void PhysicStepInternal(float deltaTime) = 0;
    virtual void OnEnterToWater() = 0;
    virtual void OnCollisionEnter_(const platform::Collision&) {}

    void PhysicStep(float deltaTime) { PhysicStepInternal(deltaTime); }

    void Awake() override;
    void FixedUpdate() override;
    void OnCollisionEnter(const platform::Collision& collision) override;

protected:
    std::vector<platform::Vec3> _collisionPoints;
    platform::Ref<platform::Rigidbody> _rb;
};

class RigidbodyPhysicBodyWrapper : public PhysicBodyBase {
public:
    // Without a body reads give zero and writes are dropped, each with a log line.
    platform::Vec3 GetVelocity() const override;
    void SetVelocity(platform::Vec3 v) override;
    platform::Vec3 GetAngularVelocity() const override;
    void SetAngularVelocity(platform::Vec3 w) override;
    void PhysicStepInternal(float) override {}
    void OnEnterToWater() override {}
};

}  // namespace gameplay

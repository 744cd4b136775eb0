#pragma once
// A body moved by the physics world: simulated (forces, gravity, contacts) or kinematic (moved
// only by MovePosition/MoveRotation or by setting the node's placement). Its shape is made of the
// enabled, non-trigger colliders on its node and the node's descendants that have no body of
// their own. The body's node follows the simulation after each physics step.
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/math/Quat.h"
#include "platform/math/Vector.h"

namespace platform {

// Movement locks, combinable as bit flags. Position and rotation locks are along world axes.
enum RigidbodyConstraints : uint32_t {
    kConstraintsNone = 0,
    kFreezePositionX = 2,
    kFreezePositionY = 4,
    kFreezePositionZ = 8,
    kFreezePosition = 14,
    kFreezeRotationX = 16,
    kFreezeRotationY = 32,
    kFreezeRotationZ = 64,
    kFreezeRotation = 112,
    kFreezeAll = 126,
};

enum class ForceMode {
    Force,           // newtons, applied over the step (mass matters)
    Acceleration,    // m/s², applied over the step (mass ignored)
    Impulse,         // N·s, applied at once (mass matters)
    VelocityChange,  // m/s, applied at once (mass ignored)
};

class Rigidbody : public Component {
public:
    float Mass() const { return mass_; }
    void SetMass(float kg);               // clamped to at least 1e-7
    float Drag() const { return drag_; }  // linear drag per second: v *= 1 / (1 + drag·dt)
    void SetDrag(float drag);
    float AngularDrag() const { return angularDrag_; }
    void SetAngularDrag(float drag);
    bool UseGravity() const { return useGravity_; }
    void SetUseGravity(bool on);
    bool IsKinematic() const { return isKinematic_; }
    void SetIsKinematic(bool on);
    uint32_t Constraints() const { return constraints_; }
    void SetConstraints(uint32_t flags);

    // World velocity (m/s) and angular velocity (rad/s). Kinematic bodies report zero and ignore
    // sets; locked axes are cleared.
    Vec3 Velocity() const { return velocity_; }
    void SetVelocity(Vec3 v);
    Vec3 AngularVelocity() const { return angularVelocity_; }
    void SetAngularVelocity(Vec3 w);

    // The body's center of mass in world space: its node's position.
    Vec3 WorldCenterOfMass() const;

    // Forces act at the next physics step; a kinematic body ignores them.
    void AddForce(Vec3 force, ForceMode mode = ForceMode::Force);
    void AddTorque(Vec3 torque, ForceMode mode = ForceMode::Force);

    // Kinematic moves: the body reaches the target at the next physics step, pushing simulated
    // bodies on the way. On a simulated body they teleport it.
    void MovePosition(Vec3 worldPosition);
    void MoveRotation(Quat worldRotation);

    // Content fields: mass, drag, angularDrag, useGravity, isKinematic, constraints (the flags as
    // a number), velocity, angularVelocity.
    void VisitFields(FieldVisitor& visitor) override;

    // ---- used by the physics world ----
    struct Pending {
        Vec3 force, impulse, torque, angularImpulse;  // force-like terms already divided by mass where needed
        bool hasMovePosition = false, hasMoveRotation = false;
        Vec3 movePosition;
        Quat moveRotation;
        bool velocityChanged = false;
        bool settingsChanged = true;
    };
    Pending& PendingState() { return pending_; }
    void StoreSimulatedVelocity(Vec3 v, Vec3 w) { velocity_ = v; angularVelocity_ = w; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Changed();

    float mass_ = 1;
    float drag_ = 0;
    float angularDrag_ = 0.05f;
    bool useGravity_ = true;
    bool isKinematic_ = false;
    uint32_t constraints_ = 0;
    Vec3 velocity_;
    Vec3 angularVelocity_;
    Pending pending_;
};

}  // namespace platform

#pragma once
// A ball joint with limits, for ragdoll bones: ties the Rigidbody on this node to a connected body
// (or to its place in the world when none is set). The twist axis is `axis` (local to this node);
// the swing limits bound the turn of that axis, away from it in two directions; the twist limits
// bound the turn about it. All limits in degrees.
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/math/Vector.h"

namespace platform {

class Rigidbody;

// One limit of a joint as content authors it: the angle in degrees, how much a body bounces back
// off it and the distance at which it starts to act. Bullet's limits are hard, so only `limit`
// changes the simulation; the other two are kept with the joint.
struct SoftJointLimit {
    float limit = 0;
    float bounciness = 0;
    float contactDistance = 0;
};

enum class JointLimit { Swing1, Swing2, LowTwist, HighTwist };

class CharacterJoint : public Component {
public:
    Ref<Rigidbody> ConnectedBody() const { return connectedBody_; }
    void SetConnectedBody(Rigidbody* body);
    // Joint position in this node's local space.
    Vec3 Anchor() const { return anchor_; }
    void SetAnchor(Vec3 anchor);
    Vec3 Axis() const { return axis_; }
    void SetAxis(Vec3 axis);

    float Swing1Limit() const { return swing1_; }
    void SetSwing1Limit(float deg);
    float Swing2Limit() const { return swing2_; }
    void SetSwing2Limit(float deg);
    float LowTwistLimit() const { return lowTwist_; }   // at most the high limit
    void SetLowTwistLimit(float deg);
    float HighTwistLimit() const { return highTwist_; }
    void SetHighTwistLimit(float deg);

    // Sets one limit as a whole (its angle goes to the setter above).
    void SetLimit(JointLimit which, const SoftJointLimit& limit);
    SoftJointLimit Limit(JointLimit which) const;

    // Content fields: connectedBody, anchor, axis, swing1Limit, swing2Limit, lowTwistLimit,
    // highTwistLimit.
    void VisitFields(FieldVisitor& visitor) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Changed();

    Ref<Rigidbody> connectedBody_;
    Vec3 anchor_;
    Vec3 axis_{1, 0, 0};
    float swing1_ = 40;
    float swing2_ = 40;
    float lowTwist_ = -20;
    float highTwist_ = 70;
    SoftJointLimit soft_[4];  // bounciness and contact distance per JointLimit
};

}  // namespace platform

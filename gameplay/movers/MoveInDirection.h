#pragma once
// Drives a body in one direction every physics step: velocity = direction × (_moveSpeed × step).
// The direction is not normalised; a second start before StopMove keeps the first direction.
#include "platform/core/Component.h"
#include "platform/math/Vector.h"
#include "platform/physics/Rigidbody.h"
#include "platform/reflect/FieldVisitor.h"

namespace gameplay {

class MoveInDirection : public platform::Component {
public:
    void StartDirectionMove(platform::Vec3 direction);
    // Leaves the body's velocity as it was.
    void StopMove();
    bool IsMoving() const { return _isMoving; }
    platform::Vec3 TargetMoveDirection() const { return _targetMoveDirection; }

    void FixedUpdate() override;
    void VisitFields(platform::FieldVisitor& v) override;

    platform::Ref<platform::Rigidbody> _rb;
    platform::Ref<platform::SceneNode> _visualHolderTrans;
    float _moveSpeed = 120;
    bool _rotateInDirection = false;
    platform::Vec3 _targetMoveDirection;
    bool _isMoving = false;
};

}  // namespace gameplay

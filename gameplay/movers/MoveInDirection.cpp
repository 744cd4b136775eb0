/*
 * Feeds a stored direction to a rigidbody as velocity on each physics step and can turn a visual
 * node to face it. _targetMoveDirection doubles as the switch: zero means idle, and FixedUpdate
 * then leaves the body alone.
 */
#include "gameplay/movers/MoveInDirection.h"

#include "platform/core/SceneNode.h"
#include "platform/core/Time.h"
#include "platform/math/Quat.h"
#include "platform/physics/Rigidbody.h"
#include "platform/reflect/TypeRegistry.h"

namespace gameplay {

using platform::Vec3;

void MoveInDirection::StartDirectionMove(Vec3 direction) {
    // Changing direction takes a StopMove first.
    if (_targetMoveDirection != Vec3::Zero()) return;
    _targetMoveDirection = direction;
    _isMoving = true;
}

void MoveInDirection::StopMove() {
    _targetMoveDirection = Vec3::Zero();
    _isMoving = false;
}

void MoveInDirection::FixedUpdate() {
    if (_targetMoveDirection == Vec3::Zero()) return;
    // A unit direction with the default _moveSpeed of 120 and a 0.02 s step gives 120 × 0.02 = 2.4
    // units per second, so the speed depends on the step length.
    if (_rb) _rb->SetVelocity(_targetMoveDirection * (_moveSpeed * platform::Time::DeltaTime()));
    if (!_rotateInDirection || !_visualHolderTrans) return;
    const Vec3 facing = _targetMoveDirection.Normalized();
    // A zero vector has no facing, so the visual node then keeps its rotation.
    if (facing != Vec3::Zero()) _visualHolderTrans->SetRotation(platform::Quat::LookRotation(facing, Vec3::Up()));
}

void MoveInDirection::VisitFields(platform::FieldVisitor& v) {
    v.Field("_rb", _rb);
    v.Field("_visualHolderTrans", _visualHolderTrans);
    v.Field("_moveSpeed", _moveSpeed);
    v.Field("_rotateInDirection", _rotateInDirection);
    v.Field("_targetMoveDirection", _targetMoveDirection);
    v.Field("_isMoving", _isMoving);
}

SQUAD_REGISTER_COMPONENT(MoveInDirection);

}  // namespace gameplay

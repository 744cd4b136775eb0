/*
 * Computes points on a curve from a fixed start to a target passed in on each call. Speed must be
 * set and Init called first; every NextPosition then advances Progress and evaluates the curve, so
 * a moving target reshapes the path while the progress made is kept.
 */
#include "gameplay/movers/MovementTypes.h"

#include <algorithm>

#include "gameplay/movers/BezierUtils.h"
#include "platform/reflect/TypeRegistry.h"

namespace gameplay {

using platform::Vec3;

void MovementTypeBase::Init(Vec3 initialPosition, Vec3 targetPosition) {
    InitialPosition = initialPosition;
    Progress = 0;
    Distance = Vec3::Distance(initialPosition, targetPosition);
    StepScale = Speed / Distance;  // a zero distance gives an infinite step: arrival at once
    // Runs last because ParabolaMovement scales its arc by the Distance computed above.
    OnInit();
}

float MovementTypeBase::Advance(float delta) {
    Progress = std::min(Progress + StepScale * delta, 1.0f);
    // A negative Speed drives Progress below 0; only the returned parameter is held at 0.
    return std::max(Progress, 0.0f);
}

void MovementTypeBase::VisitFields(platform::FieldVisitor& v) { v.Field("Speed", Speed); }

Vec3 ParabolaMovement::NextPosition(Vec3 target, float delta) {
    const float t = Advance(delta);
    Vec3 p = InitialPosition + (target - InitialPosition) * t;
    const float fromMiddle = Progress - 0.5f;
    // The factor is 0 at both ends, 0.75 at a quarter and 1 half way. With _arcHeight 1 and an
    // initial distance of 10, the node is lifted by 7.5, then 10, then back to 0.
    p.y += _targetArcHeight * (1 - 4 * fromMiddle * fromMiddle);
    return p;
}

void ParabolaMovement::VisitFields(platform::FieldVisitor& v) {
    MovementTypeBase::VisitFields(v);
    v.Field("_arcHeight", _arcHeight);
}

Vec3 QuadraticBezierMovement::NextPosition(Vec3 target, float delta) {
    const float t = Advance(delta);
    // The control point follows the target. With no bending it coincides with the target and the
    // move slows toward the end: t = 0.5 is already 75% of the way.
    const Vec3 control = target + _bending;
    return {BezierUtils::GetPointQuadratic(t, InitialPosition.x, control.x, target.x),
            BezierUtils::GetPointQuadratic(t, InitialPosition.y, control.y, target.y),
            BezierUtils::GetPointQuadratic(t, InitialPosition.z, control.z, target.z)};
}

void QuadraticBezierMovement::VisitFields(platform::FieldVisitor& v) {
    MovementTypeBase::VisitFields(v);
    v.Field("_bending", _bending);
}

SQUAD_REGISTER_POLYMORPHIC(MovementTypeBase, ParabolaMovement);
SQUAD_REGISTER_POLYMORPHIC(MovementTypeBase, QuadraticBezierMovement);

}  // namespace gameplay

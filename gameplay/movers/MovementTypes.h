#pragma once
// Trajectories for MoveToTransform: each gives the next position toward a (possibly moving)
// target. Progress runs from 0 to 1 at Speed / Distance per second, Distance measured at Init, so
// a move takes Distance / Speed seconds whatever the curve adds.
#include "platform/math/Vector.h"
#include "platform/reflect/FieldVisitor.h"

namespace gameplay {

class MovementTypeBase {
public:
    virtual ~MovementTypeBase() = default;

    void Init(platform::Vec3 initialPosition, platform::Vec3 targetPosition);
    virtual platform::Vec3 NextPosition(platform::Vec3 targetPosition, float delta) = 0;
    virtual void OnInit() {}
    virtual void VisitFields(platform::FieldVisitor& v);

    float Speed = 5;  // units per second
    platform::Vec3 InitialPosition;
    float Distance = 0;
    float StepScale = 0;  // progress per second
    float Progress = 0;

protected:
    // Advances Progress by one step (capped at 1) and returns the curve parameter max(Progress, 0).
    float Advance(float delta);
};

// A level arc that peaks half way at _arcHeight times the distance.
class ParabolaMovement : public MovementTypeBase {
public:
    platform::Vec3 NextPosition(platform::Vec3 targetPosition, float delta) override;
    void OnInit() override { _targetArcHeight = _arcHeight * Distance; }
    void VisitFields(platform::FieldVisitor& v) override;

    float _arcHeight = 1;  // per unit of distance
    float _targetArcHeight = 0;
};

// A quadratic Bezier curve whose control point is the target offset by _bending.
class QuadraticBezierMovement : public MovementTypeBase {
public:
    platform::Vec3 NextPosition(platform::Vec3 targetPosition, float delta) override;
    void VisitFields(platform::FieldVisitor& v) override;

    platform::Vec3 _bending;
};

}  // namespace gameplay

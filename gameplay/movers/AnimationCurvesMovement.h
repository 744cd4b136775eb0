#pragma once
// Offsets its node from a position by three keyframed curves, one per axis. Each curve is read at
// its axis's cycle duration (a constant time); Evaluate gives a sine of the elapsed time over a
// cycle for callers that want the offset to follow time.
#include "platform/anim/AnimationCurve.h"
#include "platform/core/Component.h"
#include "platform/math/Vector.h"
#include "platform/reflect/FieldVisitor.h"

namespace gameplay {

class AnimationCurvesMovement : public platform::Component {
public:
    void MoveTo(platform::Vec3 position, float delta);
    float Evaluate(float cycleDuration) const;

    void VisitFields(platform::FieldVisitor& v) override;

    float mCycleDurationX = 0, mCycleDurationY = 0, mCycleDurationZ = 0;
    platform::AnimationCurve mCurveX, mCurveY, mCurveZ;
    float _mElapsed = 0;
    platform::Vec3 _mTempPosition;
};

}  // namespace gameplay

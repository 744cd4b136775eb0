/*
 * Places the node at a caller's base position plus one curve offset per axis, each time MoveTo is
 * called. MoveTo also adds the caller's delta to _mElapsed, the clock that Evaluate reads.
 */
#include "gameplay/movers/AnimationCurvesMovement.h"

#include <cmath>
#include <numbers>

#include "platform/core/Log.h"
#include "platform/core/SceneNode.h"
#include "platform/reflect/TypeRegistry.h"

namespace gameplay {

void AnimationCurvesMovement::MoveTo(platform::Vec3 position, float delta) {
    platform::Log::Info("activated", this);
    _mElapsed += delta;
    _mTempPosition = {position.x + mCurveX.Evaluate(mCycleDurationX), position.y + mCurveY.Evaluate(mCycleDurationY),
                      position.z + mCurveZ.Evaluate(mCycleDurationZ)};
    // The base position is taken as local, so it is relative to the node's parent.
    Node().SetLocalPosition(_mTempPosition);
}

float AnimationCurvesMovement::Evaluate(float cycleDuration) const {
    // For a cycle of 4, the result is 1 at an elapsed time of 1 and -1 at 3. The duration must not
    // be zero, or the result is not a number.
    return std::sin(2 * std::numbers::pi_v<float> * _mElapsed / cycleDuration);
}

void AnimationCurvesMovement::VisitFields(platform::FieldVisitor& v) {
    v.Field("mCycleDurationX", mCycleDurationX);
    v.Field("mCycleDurationY", mCycleDurationY);
    v.Field("mCycleDurationZ", mCycleDurationZ);
    v.Field("mCurveX", mCurveX);
    v.Field("mCurveY", mCurveY);
    v.Field("mCurveZ", mCurveZ);
}

SQUAD_REGISTER_COMPONENT(AnimationCurvesMovement);

}  // namespace gameplay

/*
 * Animates a unit's rig and feet from the animator's walk flag. Start records the rest positions,
 * and Update writes rest plus offset, so offsets do not pile up from frame to frame. A walk weight
 * between 0 and 1 scales the bob, lean and swing while its complement scales the breathing, which
 * cross-fades the two motions.
 */
#include "gameplay/squad/UnitBodyMotion.h"

#include <algorithm>
#include <cmath>

#include "gameplay/squad/PlayerUnitAnimations.h"
#include "platform/core/Time.h"
#include "platform/reflect/TypeRegistry.h"

namespace gameplay {

void UnitBodyMotion::Start() {
    if (platform::SceneNode* rig = _rig.Get()) _rigRest = rig->LocalPosition();
    if (platform::SceneNode* foot = _leftFoot.Get()) _leftRest = foot->LocalPosition();
    if (platform::SceneNode* foot = _rightFoot.Get()) _rightRest = foot->LocalPosition();
    // Neighbours do not breathe in step.
    _breathPhase = float(InstanceId() % 17) * 0.37f;
}

void UnitBodyMotion::Update() {
    platform::Animator* animator = _animator.Get();
    bool walking = animator && animator->HasParameter(PlayerUnitAnimations::kWalk) &&
                   animator->GetBool(PlayerUnitAnimations::kWalk);
    float dt = platform::Time::DeltaTime();
    float target = walking ? 1.0f : 0.0f;
    // The weight changes by at most 6 a second, so a full blend takes a sixth of a second: ten
    // frames of 0.1 at 60 frames a second.
    _walkWeight += std::clamp(target - _walkWeight, -dt * 6, dt * 6);
    const float twoPi = 2 * platform::kPi;
    // The phase keeps running while the unit stands, where a weight of 0 hides it. Wrapping at a
    // full turn keeps the float small and so precise.
    _stepPhase = std::fmod(_stepPhase + dt * stepsPerSecond * platform::kPi, twoPi);  // a step is half a stride
    _breathPhase = std::fmod(_breathPhase + dt * breathPerSecond * twoPi, twoPi);

    float stride = std::sin(_stepPhase);
    float w = _walkWeight;
    if (platform::SceneNode* rig = _rig.Get()) {
        float bob = std::fabs(stride) * bobHeight * w;
        rig->SetLocalPosition(_rigRest + platform::Vec3{0, bob, 0});
        rig->SetLocalEulerAngles({leanDegrees * w, 0, stride * 4 * w});
        // With a scale of 0.02 the height swells between 0.98 and 1.02 and the width by half as
        // much.
        float breath = std::sin(_breathPhase) * breathScale * (1 - w);
        rig->SetLocalScale({1 + breath * 0.5f, 1 + breath, 1 + breath * 0.5f});
    }
    // A side of 1 or -1 puts the feet in opposite phase. A foot lifts only while ahead of its
    // rest: at full weight s = 1 gives 0.06 up and 0.12 forward, s = -1 gives 0.12 back and no
    // lift.
    auto swing = [&](platform::SceneNode* foot, platform::Vec3 rest, float side) {
        if (!foot) return;
        float s = stride * side;
        foot->SetLocalPosition(rest + platform::Vec3{0, std::max(0.0f, s) * footLift * w, s * footSwing * w});
    };
    swing(_leftFoot.Get(), _leftRest, 1);
    swing(_rightFoot.Get(), _rightRest, -1);
}

void UnitBodyMotion::VisitFields(platform::FieldVisitor& v) {
    v.Field("_animator", _animator);
    v.Field("_rig", _rig);
    v.Field("_leftFoot", _leftFoot);
    v.Field("_rightFoot", _rightFoot);
    v.Field("stepsPerSecond", stepsPerSecond);
    v.Field("bobHeight", bobHeight);
    v.Field("leanDegrees", leanDegrees);
    v.Field("footSwing", footSwing);
    v.Field("footLift", footLift);
    v.Field("breathScale", breathScale);
    v.Field("breathPerSecond", breathPerSecond);
}

SQUAD_REGISTER_COMPONENT(UnitBodyMotion);

}  // namespace gameplay

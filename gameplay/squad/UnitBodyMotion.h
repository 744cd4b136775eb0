#pragma once
// The body language of a unit's model, driven by its animator's "isWalk" and "isIdle": walking
// bobs the body about two steps a second, leans it forward and swings the feet; standing breathes
// (a slow 2% swell). Moves only the rig and feet nodes it is given, below the node the path
// follower turns, and blends between walking and standing over a few frames.
#include "platform/anim/Animator.h"
#include "platform/core/Component.h"
#include "platform/core/SceneNode.h"
#include "platform/reflect/FieldVisitor.h"

namespace gameplay {

class UnitBodyMotion : public platform::Component {
public:
    platform::Ref<platform::Animator> _animator;
    platform::Ref<platform::SceneNode> _rig;        // body, head and eyes
    platform::Ref<platform::SceneNode> _leftFoot;
    platform::Ref<platform::SceneNode> _rightFoot;
    float stepsPerSecond = 2.2f;
    float bobHeight = 0.06f;       // metres
    float leanDegrees = 8;
    float footSwing = 0.12f;       // metres forward and back
    float footLift = 0.06f;        // metres
    float breathScale = 0.02f;     // fraction of the rig's size
    float breathPerSecond = 0.5f;

    void Start() override;
    void Update() override;
    void VisitFields(platform::FieldVisitor& v) override;

    float WalkWeight() const { return _walkWeight; }

private:
    platform::Vec3 _rigRest, _leftRest, _rightRest;
    float _walkWeight = 0;
    float _stepPhase = 0;     // radians
    float _breathPhase = 0;   // radians
};

}  // namespace gameplay

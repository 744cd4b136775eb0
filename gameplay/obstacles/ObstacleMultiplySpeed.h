#pragma once
// Scales the speed of the DynamicObstacle on its node by a curve over time (seconds counted in
// physics steps); disabled, it gives the obstacle back its starting speed.
#include "gameplay/obstacles/DynamicObstacle.h"
#include "platform/anim/AnimationCurve.h"
#include "platform/core/Component.h"
#include "platform/reflect/FieldVisitor.h"

namespace gameplay {

class ObstacleMultiplySpeed : public platform::Component {
public:
    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void OnDisable() override;
    void VisitFields(platform::FieldVisitor& v) override;

    platform::AnimationCurve _speedMultiply;
    platform::Ref<DynamicObstacle> _dynamicObstacle;
    float _startSpeed = 0;
    float _time = 0;

private:
    bool started_ = false;
};

}  // namespace gameplay

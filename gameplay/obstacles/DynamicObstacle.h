#pragma once
// A kinematic obstacle driven by one value in [0, 1]: every physics step the value follows a
// ping-pong (0 → 1 → 0, period 2) or repeat (0 → 1, period 1) wave of the running time, and the
// movement kind places the body for it. Started from its placement, the cycle begins at the value
// of the placed position, so the obstacle does not jump.
#include <memory>

#include "gameplay/obstacles/DynamicMovingType.h"
#include "platform/core/Component.h"
#include "platform/physics/Rigidbody.h"
#include "platform/reflect/FieldVisitor.h"

namespace gameplay {

class DynamicObstacle : public platform::Component {
public:
    enum class AutoModeLoopType { PingPong = 0, Repeat = 1 };

    static constexpr const char* kNoMovingTypeMessage = "тип передвижения не задан";
    static constexpr const char* kPhysicsForbiddenWarning = "Динамическим препядствиям запрещено иметь физику";
    static constexpr const char* kNoInverseValueWarning =
        "этот тип передвижение не умеет начинать движение с стартовой позиции";

    float Value() const { return _value; }
    // Throws std::logic_error when no movement kind is set.
    void SetValue(float value);
    float Speed() const { return _speed; }
    void SetSpeed(float speed) { _speed = speed; }
    DynamicMovingType* MovingType() const { return _movingType.get(); }
    void SetMovingType(std::unique_ptr<DynamicMovingType> kind) { _movingType = std::move(kind); }
    AutoModeLoopType AutoLoopType() const { return _autoLoopType; }
    void SetAutoLoopType(AutoModeLoopType type) { _autoLoopType = type; }
    bool GetStartMoveFromThisPosition() const { return StartMoveFromThisPosition; }
    void SetStartMoveFromThisPosition(bool b) { StartMoveFromThisPosition = b; }
    float Time() const { return _time; }

    void FixedUpdate() override;
    void VisitFields(platform::FieldVisitor& v) override;

    std::unique_ptr<DynamicMovingType> _movingType;
    float _speed = 0;  // value units per second
    bool _autoMove = true;
    AutoModeLoopType _autoLoopType = AutoModeLoopType::PingPong;
    bool StartMoveFromThisPosition = true;
    platform::Ref<platform::Rigidbody> Handler;
    float _value = 0;
    float _time = 0;

private:
    void Validate();
};

}  // namespace gameplay

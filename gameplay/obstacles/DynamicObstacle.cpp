/*
 * Turns a running time into a value in [0, 1] and hands it to the movement kind, which places the
 * body. Automatic motion and a direct SetValue take the same route: clamp and store the value, let
 * Validate bind the kind to the body, then update the kind. The time itself is unbounded; only the
 * wave folds it back into range.
 */
#include "gameplay/obstacles/DynamicObstacle.h"

#include <cmath>
#include <stdexcept>

#include "platform/core/Log.h"
#include "platform/core/SceneNode.h"
#include "platform/core/Time.h"
#include "platform/math/Mathf.h"
#include "platform/reflect/TypeRegistry.h"

namespace gameplay {

using platform::mathf::Clamp;

void DynamicObstacle::FixedUpdate() {
    if (!_autoMove) return;
    float value;
    if (_autoLoopType == AutoModeLoopType::PingPong) {
        // Folds the time into one period of 2, then mirrors it around 1: time 3.5 gives r = 1.5
        // and the value 0.5. Since floor rounds down, a negative time folds too: -0.5 also gives r
        // = 1.5.
        const float r = Clamp(_time - std::floor(_time / 2) * 2, 0.0f, 2.0f);
        value = 1 - std::fabs(r - 1);
    } else {
        value = Clamp(_time - std::floor(_time), 0.0f, 1.0f);
    }
    try {
        SetValue(value);
    } catch (const std::logic_error& e) {
        platform::Log::Error(e.what(), this);  // an obstacle without a kind stands still
    }
    // The value is set from the time before it advances.
    _time += platform::Time::DeltaTime() * _speed;
}

void DynamicObstacle::SetValue(float value) {
    // Has to come first, as Validate uses the kind without a test.
    if (!_movingType) throw std::logic_error(kNoMovingTypeMessage);
    _value = platform::mathf::Clamp01(value);
    Validate();
    _movingType->Update(_value);
}

void DynamicObstacle::Validate() {
    platform::Rigidbody* body = Handler.Get();
    if (body && !body->IsKinematic()) {
        platform::Log::Warning(kPhysicsForbiddenWarning, this);
        body->SetIsKinematic(true);
    }
    // Binds again only for a kind not yet initialised or a changed body, so the start position is
    // read once per binding and not every step.
    if (_movingType->IsInit() && _movingType->Handler() == body) return;
    _movingType->Init(body, this);
    if (!StartMoveFromThisPosition) return;
    auto* inverse = dynamic_cast<IInverseValue*>(_movingType.get());
    if (!inverse) {
        platform::Log::Warning(kNoInverseValueWarning, this);
        return;
    }
    // Replaces the value SetValue has just stored, so the update that follows uses the placed
    // position. Time equals value on the rising part of both waves, so 0.3 serves for both.
    _value = _time = inverse->GetValue();
}

void DynamicObstacle::VisitFields(platform::FieldVisitor& v) {
    v.Field("_movingType", _movingType);
    v.Field("_speed", _speed);
    v.Field("_autoMove", _autoMove);
    v.Field("_autoLoopType", _autoLoopType);
    v.Field("StartMoveFromThisPosition", StartMoveFromThisPosition);
    v.Field("Handler", Handler);
}

SQUAD_REGISTER_COMPONENT(DynamicObstacle);
SQUAD_REGISTER_ENUM(DynamicObstacle::AutoModeLoopType, {DynamicObstacle::AutoModeLoopType::PingPong, "PingPong"},
                    {DynamicObstacle::AutoModeLoopType::Repeat, "Repeat"});

}  // namespace gameplay

#include "gameplay/effects/MotionEffects.h"

#include <cmath>
#include <random>

#include "platform/core/Log.h"
#include "platform/core/SceneNode.h"
#include "platform/reflect/Operations.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/tween/Tweens.h"

namespace gameplay {

using platform::Tweens;

void PunchScaler::Start() {
    if (_target) _initialScale = _target->LocalScale();
}

void PunchScaler::Scale() {
    platform::SceneNode* target = _target.Get();
    if (!target) {
        platform::Log::Warning("PunchScaler: no target", this);
        return;
    }
    target->SetLocalScale(_initialScale);
    Tweens::KillAll(target);
    Tweens::PunchScale(*target, {_strength.x, _strength.y, 0}, _animationDuration, 0, 1);
}

void PunchScaler::OnDestroy() {
    if (_target) Tweens::KillAll(_target.Get());
}

void PunchScaler::VisitFields(platform::FieldVisitor& v) {
    v.Field("_target", _target);
    v.Field("_strength", _strength);
    v.Field("_animationDuration", _animationDuration);
}

void Rotatable::OnEnable() {
    if (_speed <= 0) return;  // a still turn: nothing to loop
    Tweens::LocalRotate(Node(), _direction, 1 / _speed, platform::RotateMode::Full)
        .SetEase(platform::Ease::Linear)
        .SetLoops(-1, platform::LoopType::Restart);
}

void Rotatable::OnDisable() { Tweens::KillAll(&Node()); }

void Rotatable::VisitFields(platform::FieldVisitor& v) {
    v.Field("_speed", _speed);
    v.Field("_direction", _direction);
}

namespace {
std::mt19937& DelayRandom() {
    static std::mt19937 random(0xb0b);  // a fixed seed keeps headless runs repeatable
    return random;
}
}  // namespace

void UpDownMovement::OnEnable() {
    _initialPositionY = Node().LocalPosition().y;
    const bool up = _startDirection != Direction::Down;
    auto start = [this, up] { MoveTo(_initialPositionY + (up ? _offset : -_offset), !up); };
    if (!_randomDelay) {
        start();
        return;
    }
    const float delay = std::uniform_real_distribution<float>(0, _maxDelay)(DelayRandom());
    Tweens::DelayedCall(delay, start).SetTarget(&Node());
}

void UpDownMovement::MoveTo(float height, bool nextUp) {
    // The time of the remaining way, whichever direction it goes.
    const float duration = _speed > 0 ? std::fabs(height - Node().LocalPosition().y) / _speed : 0;
    Tweens::MoveY(Node(), height, duration).SetEase(_ease).OnComplete([this, nextUp] {
        MoveTo(_initialPositionY + (nextUp ? _offset : -_offset), !nextUp);
    });
}

void UpDownMovement::OnDisable() { Tweens::KillAll(&Node()); }

void UpDownMovement::VisitFields(platform::FieldVisitor& v) {
    v.Field("_offset", _offset);
    v.Field("_speed", _speed);
    v.Field("_randomDelay", _randomDelay);
    v.Field("_maxDelay", _maxDelay);
    v.Field("_startDirection", _startDirection);
    v.Field("_ease", _ease);
}

SQUAD_REGISTER_COMPONENT(PunchScaler);
// Bound in content callback lists (a hit, a button, a pickup).
SQUAD_REGISTER_OPERATION(PunchScaler, "Scale", &PunchScaler::Scale);
SQUAD_REGISTER_COMPONENT(Rotatable);
SQUAD_REGISTER_COMPONENT(UpDownMovement);
SQUAD_REGISTER_ENUM(UpDownMovement::Direction, {UpDownMovement::Direction::Up, "Up"},
                    {UpDownMovement::Direction::Down, "Down"});

}  // namespace gameplay

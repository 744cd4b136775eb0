#include "gameplay/effects/MotionEffects.h"

#include <cmath>
#include <random>

#include "platform/camera/Camera.h"
#include "platform/core/Log.h"
#include "platform/core/SceneNode.h"
#include "platform/render/MeshRenderer.h"
#include "platform/reflect/Operations.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/tween/Tweens.h"

namespace gameplay {

using platform::Tweens;

namespace {
// Whether the node has renderers and the main camera sees none of them. Visibility notifications
// start from "unseen", so a look started off screen is paused at once and resumed by the first
// notification that finds it in view; without a camera or renderers nothing is paused.
bool StartsOffScreen(const platform::SceneNode& node) {
    const platform::Camera* camera = platform::Camera::Main();
    if (!camera) return false;
    const auto renderers = node.GetComponents<platform::MeshRenderer>();
    if (renderers.empty()) return false;
    for (const platform::MeshRenderer* r : renderers)
        if (platform::RendererVisibility::IsInView(*r, *camera)) return false;
    return true;
}
}  // namespace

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
    turn_ = Tweens::LocalRotate(Node(), _direction, 1 / _speed, platform::RotateMode::Full)
                .SetEase(platform::Ease::Linear)
                .SetLoops(-1, platform::LoopType::Restart);
    platform::RendererVisibility::Watch(*this);
    if (StartsOffScreen(Node())) turn_.Pause();
}

void Rotatable::OnDisable() {
    platform::RendererVisibility::Unwatch(*this);
    Tweens::KillAll(&Node());
}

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
    platform::RendererVisibility::Watch(*this);
    offScreen_ = StartsOffScreen(Node());
    const bool up = _startDirection != Direction::Down;
    auto start = [this, up] { MoveTo(_initialPositionY + (up ? _offset : -_offset), !up); };
    if (!_randomDelay) {
        start();
        return;
    }
    const float delay = std::uniform_real_distribution<float>(0, _maxDelay)(DelayRandom());
    current_ = Tweens::DelayedCall(delay, start).SetTarget(&Node());
    if (offScreen_) current_.Pause();
}

void UpDownMovement::MoveTo(float height, bool nextUp) {
    // The time of the remaining way, whichever direction it goes.
    const float duration = _speed > 0 ? std::fabs(height - Node().LocalPosition().y) / _speed : 0;
    current_ = Tweens::MoveY(Node(), height, duration).SetEase(_ease).OnComplete([this, nextUp] {
        MoveTo(_initialPositionY + (nextUp ? _offset : -_offset), !nextUp);
    });
    if (offScreen_) current_.Pause();
}

void UpDownMovement::OnBecameVisible() {
    offScreen_ = false;
    current_.Play();
}

void UpDownMovement::OnBecameInvisible() {
    offScreen_ = true;
    current_.Pause();
}

void UpDownMovement::OnDisable() {
    platform::RendererVisibility::Unwatch(*this);
    Tweens::KillAll(&Node());
    current_ = {};
}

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

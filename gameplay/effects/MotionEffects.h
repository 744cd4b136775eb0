#pragma once
// Tweened motion of a node: a punch of its scale on demand, an endless turn, and bobbing up and
// down around its height. The endless turn and the bobbing are looks only: while every renderer of
// their node is out of the main camera's view they hold still (their tween paused where it is) and
// go on from there when one comes back into view. A node without renderers always moves.
#include "platform/core/Component.h"
#include "platform/math/Vector.h"
#include "platform/reflect/FieldVisitor.h"
#include "platform/render/RendererVisibility.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tween.h"

namespace gameplay {

class PunchScaler : public platform::Component {
public:
    // Restarts the punch from the initial scale, also while one is running.
    void Scale();

    void Start() override;
    void OnDestroy() override;
    void VisitFields(platform::FieldVisitor& v) override;

    platform::Ref<platform::SceneNode> _target;
    platform::Vec2 _strength{0.5f, 0.5f};
    float _animationDuration = 0.2f;
    platform::Vec3 _initialScale{1, 1, 1};
};

class Rotatable : public platform::Component, public platform::IVisibilityReceiver {
public:
    void OnEnable() override;
    void OnDisable() override;
    void OnBecameVisible() override { turn_.Play(); }
    void OnBecameInvisible() override { turn_.Pause(); }
    void VisitFields(platform::FieldVisitor& v) override;

    float _speed = 0.2f;  // loops per second
    platform::Vec3 _direction{0, 360, 0};  // local Euler angles of one loop

private:
    platform::Tween turn_;
};

class UpDownMovement : public platform::Component, public platform::IVisibilityReceiver {
public:
    enum class Direction { Up = 0, Down = 1 };

    void OnEnable() override;
    void OnDisable() override;
    void OnBecameVisible() override;
    void OnBecameInvisible() override;
    void VisitFields(platform::FieldVisitor& v) override;

    float _offset = 1;
    float _speed = 1;  // units per second
    bool _randomDelay = true;
    float _maxDelay = 3;
    Direction _startDirection = Direction::Up;
    platform::Ease _ease = platform::Ease::Linear;
    float _initialPositionY = 0;

private:
    void MoveTo(float height, bool next_up);
    platform::Tween current_;  // the start delay or the running leg
    bool offScreen_ = false;
};

}  // namespace gameplay

#pragma once
// Transition effects of a TransformRoot: a tween of the content node that plays when it is shown
// or hidden. Content picks the kind with "$type" (DoLocalMoveTransformEffect,
// DoScaleTransformEffect). Each Apply first kills the effect's previous tween without completing
// it, so its callback never runs. Destroying (or disposing) an effect kills its tween.
#include "platform/core/SceneNode.h"
#include "platform/math/Vector.h"
#include "platform/tween/Tween.h"
#include "ui/providers/IRootProvider.h"
#include "ui/providers/TweenParameters.h"

namespace platform {
class FieldVisitor;
}

namespace ui {

class TransformSwitchEffect {
public:
    TransformSwitchEffect() = default;
    virtual ~TransformSwitchEffect() = default;
    TransformSwitchEffect(const TransformSwitchEffect&) = delete;
    TransformSwitchEffect& operator=(const TransformSwitchEffect&) = delete;

    // A setting of the effect: where a non-local effect starts (the scale effect always starts
    // its target here). Code never writes it.
    platform::Vec3 InitialValue{0, 0, 0};

    // Tweens `target`; `onComplete` runs when the tween completes.
    virtual void Apply(platform::SceneNode& target, RootCallback onComplete) = 0;
    // Kills the running tween.
    virtual void Dispose() = 0;

    virtual void VisitFields(platform::FieldVisitor& v);
};

// Moves the target's local position by `_delta` (from where it is, or from InitialValue).
class DoLocalMoveTransformEffect : public TransformSwitchEffect {
public:
    ~DoLocalMoveTransformEffect() override { Dispose(); }
    void Apply(platform::SceneNode& target, RootCallback onComplete) override;
    void Dispose() override { _animationTween.Kill(); }
    void VisitFields(platform::FieldVisitor& v) override;

    platform::Vec3 _delta{0, 0.5f, 0};
    bool _useLocal = true;
    ExtendedTweenParameters _tweenParameters;
    platform::Tween _animationTween;
};

// Sets the target's local scale to InitialValue, then scales it by `_delta` from there.
// With the defaults the content pops from scale 0 to 1 in 0.2 s.
class DoScaleTransformEffect : public TransformSwitchEffect {
public:
    ~DoScaleTransformEffect() override { Dispose(); }
    void Apply(platform::SceneNode& target, RootCallback onComplete) override;
    void Dispose() override { _animationTween.Kill(); }
    void VisitFields(platform::FieldVisitor& v) override;

    platform::Vec3 _delta{1, 1, 1};
    bool _useLocal = true;
    ExtendedTweenParameters _tweenParameters;
    platform::Tween _animationTween;
};

}  // namespace ui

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

// What both effects share: a change `_delta` tweened with `_tweenParameters`, and the tween.
class DeltaTransformEffect : public TransformSwitchEffect {
public:
    ~DeltaTransformEffect() override { _animationTween.Kill(); }
    void Dispose() override { _animationTween.Kill(); }
    void VisitFields(platform::FieldVisitor& v) override;

    platform::Vec3 _delta;
    bool _useLocal = true;
    ExtendedTweenParameters _tweenParameters;
    platform::Tween _animationTween;

protected:
    explicit DeltaTransformEffect(platform::Vec3 delta) : _delta(delta) {}
};

// Moves the target's local position by `_delta` (from where it is, or from InitialValue).
class DoLocalMoveTransformEffect : public DeltaTransformEffect {
public:
    DoLocalMoveTransformEffect() : DeltaTransformEffect({0, 0.5f, 0}) {}
    void Apply(platform::SceneNode& target, RootCallback onComplete) override;
};

// Sets the target's local scale to InitialValue, then scales it by `_delta` from there.
// With the defaults the content pops from scale 0 to 1 in 0.2 s.
class DoScaleTransformEffect : public DeltaTransformEffect {
public:
    DoScaleTransformEffect() : DeltaTransformEffect({1, 1, 1}) {}
    void Apply(platform::SceneNode& target, RootCallback onComplete) override;
};

}  // namespace ui

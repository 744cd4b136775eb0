/*
 * Plays one tween at a time per effect object: the previous tween is killed, a new one starts, and
 * Finish adds the clock, easing and completion callback. Because the effect owns the tween,
 * applying it to a second node stops the first node's tween where it is.
 */
#include "ui/providers/TransformSwitchEffect.h"

#include "platform/core/Engine.h"
#include "platform/reflect/FieldVisitor.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/tween/Tweens.h"

namespace ui {

namespace {
platform::Tween& Finish(platform::Tween& tween, const ExtendedTweenParameters& parameters, RootCallback onComplete) {
    parameters.ApplyTo(tween);
    tween.OnComplete([onComplete = std::move(onComplete)] {
        if (onComplete) onComplete();
    });
    return tween;
}
}  // namespace

void TransformSwitchEffect::VisitFields(platform::FieldVisitor& v) { v.Field("InitialValue", InitialValue); }

void DeltaTransformEffect::VisitFields(platform::FieldVisitor& v) {
    TransformSwitchEffect::VisitFields(v);
    v.Field("_delta", _delta);
    v.Field("_useLocal", _useLocal);
    v.Field("_tweenParameters", _tweenParameters);
}

void DoLocalMoveTransformEffect::Apply(platform::SceneNode& target, RootCallback onComplete) {
    _animationTween.Kill();
    // The end point is fixed when the tween starts: from (1, 2, 0) the default delta (0, 0.5, 0)
    // leads to (1, 2.5, 0). Applied again in mid-move, a local effect adds the delta to wherever
    // the node is by then.
    platform::Vec3 start = _useLocal ? target.LocalPosition() : InitialValue;
    _animationTween = platform::Tweens::LocalMove(target, start + _delta, _tweenParameters.Duration);
    Finish(_animationTween, _tweenParameters, std::move(onComplete));
}

void DoScaleTransformEffect::Apply(platform::SceneNode& target, RootCallback onComplete) {
    _animationTween.Kill();
    // Writing the scale first makes both branches below start from InitialValue; with the
    // defaults, 0 + 1 gives an end scale of 1.
    target.SetLocalScale(InitialValue);
    platform::Vec3 start = _useLocal ? target.LocalScale() : InitialValue;
    _animationTween = platform::Tweens::Scale(target, start + _delta, _tweenParameters.Duration);
    Finish(_animationTween, _tweenParameters, std::move(onComplete));
}

}  // namespace ui

SQUAD_REGISTER_POLYMORPHIC(ui::TransformSwitchEffect, ui::DoLocalMoveTransformEffect);
SQUAD_REGISTER_POLYMORPHIC(ui::TransformSwitchEffect, ui::DoScaleTransformEffect);

#pragma once
// How a transition effect tweens: its length, the clock that drives it and its easing.
// In content: { "Duration": 0.3, "Update": "Unscaled", "Ease": "OutBack" }.
#include "platform/tween/Ease.h"
#include "platform/tween/Tween.h"

namespace platform {
class FieldVisitor;
}

namespace ui {

struct TweenParameters {
    float Duration = 0.2f;  // seconds
    void VisitFields(platform::FieldVisitor& v);
};

struct ExtendedTweenParameters : TweenParameters {
    platform::UpdateType Update = platform::UpdateType::Normal;
    platform::Ease Ease = platform::Ease::Linear;
    void VisitFields(platform::FieldVisitor& v);

    // Applies the clock and easing to a tween just started.
    void ApplyTo(platform::Tween& tween) const;
};

}  // namespace ui

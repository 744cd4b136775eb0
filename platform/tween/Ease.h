#pragma once
// Easing curves of the tween system: map the linear progress t in [0, 1] of a tween to the eased
// progress. Every curve gives 0 at t = 0 and 1 at t = 1; Back and Elastic overshoot in between.
#include <string_view>

namespace platform {

enum class Ease {
    Unset,  // the tween system's default ease (TweenSystem::SetDefaultEase, OutQuad at start)
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InBack, OutBack, InOutBack,
    InElastic, OutElastic, InOutElastic,
    InBounce, OutBounce, InOutBounce,
    Custom,  // a curve given to Tween::SetEase(curve); evaluating it here gives linear
};

// The eased progress for `t` in [0, 1] (t outside is clamped). Unset and Custom give linear.
float EvaluateEase(Ease ease, float t);

// Names as written in content files: "Linear", "InOutSine", "OutBounce" …
std::string_view EaseName(Ease ease);
// False (and `out` unchanged) for an unknown name.
bool TryParseEase(std::string_view name, Ease& out);

}  // namespace platform

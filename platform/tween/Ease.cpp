/*
 * Evaluates the easing curves and converts them to and from their names. Most families are built
 * from their "in" curve: "out" is 1 - in(1 - t), and "in-out" runs the curve in both halves.
 * Bounce starts from its "out" curve instead, and sine uses direct formulas. The name table is
 * indexed by enum value, so the two must keep the same order.
 */
#include "platform/tween/Ease.h"

#include <array>
#include <cmath>

#include "platform/math/Mathf.h"
#include "platform/math/Vector.h"

namespace platform {
namespace {

constexpr float kBack = 1.70158f;
// With kBack the curve dips to about -0.1; with this factor it dips to about -0.2, which InOut
// halves back to about -0.1.
constexpr float kBackInOut = kBack * 1.525f;

// Four parabolas that meet at 1, each dipping less than the one before. At t = 0.5 the second
// applies: the shift gives about -0.045, and n * t * t + 0.75 is about 0.766.
float OutBounce(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) { t -= 1.5f / d; return n * t * t + 0.75f; }
    if (t < 2.5f / d) { t -= 2.25f / d; return n * t * t + 0.9375f; }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// In-out of a curve built from its "in" half: the first half runs it, the second mirrors it.
template <class F>
float InOut(float t, F in) {
    // With a quadratic "in" and t = 0.75, the second half takes in(0.5) = 0.25 and returns 1 -
    // 0.125 = 0.875.
    return t < 0.5f ? in(2 * t) / 2 : 1 - in(2 - 2 * t) / 2;
}

float InPow(float t, int p) {
    float r = t;
    for (int i = 1; i < p; ++i) r *= t;
    return r;
}

float OutPow(float t, int p) { return 1 - InPow(1 - t, p); }

// The power alone would give about 0.001 at t = 0, so the start is pinned to exactly 0.
float InExpo(float t) { return t <= 0 ? 0 : std::pow(2.0f, 10 * t - 10); }
float InCirc(float t) { return 1 - std::sqrt(std::max(0.0f, 1 - t * t)); }
// Negative until t passes s / (s + 1), about 0.63 for kBack, which makes the pull back before the
// rise.
float InBack(float t, float s) { return t * t * ((s + 1) * t - s); }
float InElastic(float t) {
    // The ends are returned exactly; the formula would give about -0.0005 at 0.
    if (t <= 0 || t >= 1) return t <= 0 ? 0 : 1;
    constexpr float c = 2 * kPi / 3;
    return -std::pow(2.0f, 10 * t - 10) * std::sin((t * 10 - 10.75f) * c);
}

constexpr std::array<std::string_view, 33> kNames = {
    "Unset", "Linear",
    "InSine", "OutSine", "InOutSine",
    "InQuad", "OutQuad", "InOutQuad",
    "InCubic", "OutCubic", "InOutCubic",
    "InQuart", "OutQuart", "InOutQuart",
    "InQuint", "OutQuint", "InOutQuint",
    "InExpo", "OutExpo", "InOutExpo",
    "InCirc", "OutCirc", "InOutCirc",
    "InBack", "OutBack", "InOutBack",
    "InElastic", "OutElastic", "InOutElastic",
    "InBounce", "OutBounce", "InOutBounce",
    "Custom",
};
// Catches an ease added without a name, but not two names in the wrong order.
static_assert(kNames.size() == static_cast<size_t>(Ease::Custom) + 1);

}  // namespace

float EvaluateEase(Ease ease, float t) {
    t = mathf::Clamp01(t);
    switch (ease) {
        case Ease::Unset:
        case Ease::Custom:
        case Ease::Linear: return t;
        case Ease::InSine: return 1 - std::cos(t * kPi / 2);
        case Ease::OutSine: return std::sin(t * kPi / 2);
        case Ease::InOutSine: return -(std::cos(kPi * t) - 1) / 2;
        case Ease::InQuad: return InPow(t, 2);
        case Ease::OutQuad: return OutPow(t, 2);
        case Ease::InOutQuad: return InOut(t, [](float x) { return InPow(x, 2); });
        case Ease::InCubic: return InPow(t, 3);
        case Ease::OutCubic: return OutPow(t, 3);
        case Ease::InOutCubic: return InOut(t, [](float x) { return InPow(x, 3); });
        case Ease::InQuart: return InPow(t, 4);
        case Ease::OutQuart: return OutPow(t, 4);
        case Ease::InOutQuart: return InOut(t, [](float x) { return InPow(x, 4); });
        case Ease::InQuint: return InPow(t, 5);
        case Ease::OutQuint: return OutPow(t, 5);
        case Ease::InOutQuint: return InOut(t, [](float x) { return InPow(x, 5); });
        case Ease::InExpo: return InExpo(t);
        case Ease::OutExpo: return 1 - InExpo(1 - t);
        case Ease::InOutExpo: return InOut(t, InExpo);
        case Ease::InCirc: return InCirc(t);
        case Ease::OutCirc: return 1 - InCirc(1 - t);
        case Ease::InOutCirc: return InOut(t, InCirc);
        case Ease::InBack: return InBack(t, kBack);
        case Ease::OutBack: return 1 - InBack(1 - t, kBack);
        case Ease::InOutBack: return InOut(t, [](float x) { return InBack(x, kBackInOut); });
        case Ease::InElastic: return InElastic(t);
        case Ease::OutElastic: return 1 - InElastic(1 - t);
        case Ease::InOutElastic: return InOut(t, InElastic);
        case Ease::InBounce: return 1 - OutBounce(1 - t);
        case Ease::OutBounce: return OutBounce(t);
        case Ease::InOutBounce: return InOut(t, [](float x) { return 1 - OutBounce(1 - x); });
    }
    // Reached only by a value outside the enum, which is treated as linear.
    return t;
}

std::string_view EaseName(Ease ease) {
    auto i = static_cast<size_t>(ease);
    // A negative value turns into a huge index here, so it also yields "Unset".
    return i < kNames.size() ? kNames[i] : std::string_view("Unset");
}

// The match is exact, case included, and "Unset" and "Custom" are accepted like the other names.
bool TryParseEase(std::string_view name, Ease& out) {
    for (size_t i = 0; i < kNames.size(); ++i)
        if (kNames[i] == name) {
            out = static_cast<Ease>(i);
            return true;
        }
    return false;
}

}  // namespace platform

#include "platform/anim/Gradient.h"

#include <algorithm>

namespace platform {

Gradient::Gradient(std::vector<GradientKey> keys) { SetKeys(std::move(keys)); }

void Gradient::SetKeys(std::vector<GradientKey> keys) {
    std::stable_sort(keys.begin(), keys.end(), [](const GradientKey& a, const GradientKey& b) { return a.time < b.time; });
    keys_ = std::move(keys);
}

Color Gradient::Evaluate(float time) const {
    if (keys_.empty()) return Color::White();
    if (time <= keys_.front().time) return keys_.front().color;
    if (time >= keys_.back().time) return keys_.back().color;
    auto right = std::upper_bound(keys_.begin(), keys_.end(), time,
                                  [](float t, const GradientKey& k) { return t < k.time; });
    const GradientKey& a = *(right - 1);
    const GradientKey& b = *right;
    return Color::Lerp(a.color, b.color, (time - a.time) / (b.time - a.time));
}

}  // namespace platform

/*
 * Stores colour keys and blends between the two neighbours of a given time. Changing the keys only
 * marks them unsorted; the first read afterwards sorts them.
 */
#include "platform/anim/Gradient.h"

#include <algorithm>

#include "platform/reflect/FieldVisitor.h"

namespace platform {

Gradient::Gradient(std::vector<GradientKey> keys) { SetKeys(std::move(keys)); }

void Gradient::SetKeys(std::vector<GradientKey> keys) {
    keys_ = std::move(keys);
    sorted_ = false;
}

// Const reads reach this and may reorder keys_, so the first read after a change must not overlap
// another. The stable sort keeps keys of equal time in their given order.
void Gradient::EnsureSorted() const {
    if (sorted_) return;
    sorted_ = true;
    std::stable_sort(keys_.begin(), keys_.end(), [](const GradientKey& a, const GradientKey& b) { return a.time < b.time; });
}

const std::vector<GradientKey>& Gradient::Keys() const {
    EnsureSorted();
    return keys_;
}

void Gradient::VisitFields(FieldVisitor& v) {
    v.Field("keys", keys_);
    sorted_ = false;
}

void GradientKey::VisitFields(FieldVisitor& v) {
    v.Field("time", time);
    v.Field("color", color);
}

Color Gradient::Evaluate(float time) const {
    EnsureSorted();
    if (keys_.empty()) return Color::White();
    if (time <= keys_.front().time) return keys_.front().color;
    if (time >= keys_.back().time) return keys_.back().color;
    auto right = std::upper_bound(keys_.begin(), keys_.end(), time,
                                  [](float t, const GradientKey& k) { return t < k.time; });
    // The checks above guarantee a neighbour on both sides, and a.time <= time < b.time keeps the
    // divisor above zero. For keys at 0.2 and 0.6, time 0.3 blends by 0.25.
    const GradientKey& a = *(right - 1);
    const GradientKey& b = *right;
    return Color::Lerp(a.color, b.color, (time - a.time) / (b.time - a.time));
}

}  // namespace platform

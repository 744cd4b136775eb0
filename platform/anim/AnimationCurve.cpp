/*
 * Keeps keyframes in time order without duplicates and interpolates between them. Setting keys
 * sorts them at once, while a field visit only marks them unsorted, and the next call that goes
 * through EnsureSorted puts them in order. Evaluate and AddKey depend on that order for their
 * binary searches.
 */
#include "platform/anim/AnimationCurve.h"

#include <algorithm>
#include <cmath>

#include "platform/reflect/FieldVisitor.h"

namespace platform {

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) { SetKeys(std::move(keys)); }

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    // Both facing tangents equal the slope, which makes the cubic a straight line. Equal times
    // would divide by zero; the slope is then 0 and the second key replaces the first.
    float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.0f;
    return AnimationCurve({Keyframe(t0, v0, 0, slope), Keyframe(t1, v1, slope, 0)});
}

AnimationCurve AnimationCurve::Constant(float t0, float t1, float v) {
    return AnimationCurve({Keyframe(t0, v), Keyframe(t1, v)});
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
    return AnimationCurve({Keyframe(t0, v0), Keyframe(t1, v1)});
}

void AnimationCurve::SetKeys(std::vector<Keyframe> keys) {
    keys_ = std::move(keys);
    sorted_ = false;
    EnsureSorted();
}

// Const, yet it rewrites the mutable keys, so the first read after loading is really a write.
void AnimationCurve::EnsureSorted() const {
    if (sorted_) return;
    sorted_ = true;
    std::vector<Keyframe> keys = std::move(keys_);
    // Stability keeps keys of equal time in given order, so the overwrite below leaves the last:
    // times 1, 0, 1 with values 2, 3, 5 become (0, 3), (1, 5).
    std::stable_sort(keys.begin(), keys.end(),
                     [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
    keys_.clear();
    for (const Keyframe& k : keys) {
        if (!keys_.empty() && keys_.back().time == k.time)
            keys_.back() = k;
        else
            keys_.push_back(k);
    }
}

const std::vector<Keyframe>& AnimationCurve::Keys() const {
    EnsureSorted();
    return keys_;
}

void AnimationCurve::VisitFields(FieldVisitor& v) {
    EnsureSorted();
    v.Field("keys", keys_);
    // The visitor may have replaced the keys, so their order is no longer known.
    sorted_ = false;
}

void Keyframe::VisitFields(FieldVisitor& v) {
    v.Field("time", time);
    v.Field("value", value);
    v.Field("inTangent", inTangent);
    v.Field("outTangent", outTangent);
}

int AnimationCurve::AddKey(Keyframe key) {
    EnsureSorted();
    auto it = std::lower_bound(keys_.begin(), keys_.end(), key.time,
                               [](const Keyframe& k, float t) { return k.time < t; });
    if (it != keys_.end() && it->time == key.time) {
        *it = key;
    } else {
        it = keys_.insert(it, key);
    }
    return static_cast<int>(it - keys_.begin());
}

void AnimationCurve::RemoveKey(int index) {
    // Sorting may merge keys, so it comes before the index is checked against Length().
    EnsureSorted();
    if (index >= 0 && index < Length()) keys_.erase(keys_.begin() + index);
}

float AnimationCurve::Evaluate(float time) const {
    EnsureSorted();
    if (keys_.empty()) return 0;
    if (time <= keys_.front().time) return keys_.front().value;
    if (time >= keys_.back().time) return keys_.back().value;
    // For a time strictly between the end keys this finds the first key after it, which has a left
    // neighbour. Times are distinct, so dt is above zero.
    auto right = std::upper_bound(keys_.begin(), keys_.end(), time,
                                  [](float t, const Keyframe& k) { return t < k.time; });
    const Keyframe& b = *right;
    const Keyframe& a = *(right - 1);
    if (!std::isfinite(a.outTangent) || !std::isfinite(b.inTangent)) return a.value;
    float dt = b.time - a.time;
    float s = (time - a.time) / dt;
    float s2 = s * s, s3 = s2 * s;
    float h00 = 2 * s3 - 3 * s2 + 1;
    float h10 = s3 - 2 * s2 + s;
    float h01 = -2 * s3 + 3 * s2;
    float h11 = s3 - s2;
    // Tangents are slopes per second, so dt scales them to the segment. Flat tangents from 0 to 1
    // give 0.15625 at s = 0.25.
    return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}

}  // namespace platform

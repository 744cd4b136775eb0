#pragma once
// A keyframed value curve: value over time through keys with in and out tangents, evaluated as a
// cubic Hermite spline between neighbouring keys. Before the first key the curve holds the first
// key's value, after the last key the last key's value (clamped ends). An infinite tangent makes
// the segment a step (the value of the left key until the right key is reached).
#include <vector>

namespace platform {

class FieldVisitor;

struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;   // slope arriving at this key (value per second)
    float outTangent = 0;  // slope leaving this key
    constexpr Keyframe() = default;
    constexpr Keyframe(float t, float v, float in = 0, float out = 0)
        : time(t), value(v), inTangent(in), outTangent(out) {}
    void VisitFields(FieldVisitor& v);  // content: time, value, inTangent, outTangent
};

class AnimationCurve {
public:
    AnimationCurve() = default;
    // Keys are kept sorted by time; of two keys at the same time the later one given wins.
    explicit AnimationCurve(std::vector<Keyframe> keys);

    // A straight line from (t0, v0) to (t1, v1).
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    // The value v held from t0 to t1.
    static AnimationCurve Constant(float t0, float t1, float v);
    // From (t0, v0) to (t1, v1) with flat tangents at both ends (smooth start and stop).
    static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);

    // The value at `time`; 0 for a curve without keys.
    float Evaluate(float time) const;

    // Inserts a key and returns its index; a key already at that time is replaced.
    int AddKey(Keyframe key);
    int AddKey(float time, float value) { return AddKey(Keyframe(time, value)); }
    void RemoveKey(int index);
    void SetKeys(std::vector<Keyframe> keys);  // sorts them
    const std::vector<Keyframe>& Keys() const;
    int Length() const { return static_cast<int>(keys_.size()); }

    // Content: "keys", a list of keyframes in any order (sorted before first use).
    void VisitFields(FieldVisitor& v);

private:
    void EnsureSorted() const;

    // Loading writes the keys directly; they are put in order lazily, on the next read.
    mutable std::vector<Keyframe> keys_;
    mutable bool sorted_ = true;
};

}  // namespace platform

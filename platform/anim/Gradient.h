#pragma once
// A colour gradient over [0, 1]: colour keys blended linearly, held flat before the first key and
// after the last. A gradient without keys is white.
#include <vector>

#include "platform/math/Color.h"

namespace platform {

class FieldVisitor;

struct GradientKey {
    float time = 0;
    Color color{};
    void VisitFields(FieldVisitor& v);  // content: time, color
};

class Gradient {
public:
    Gradient() = default;
    explicit Gradient(std::vector<GradientKey> keys);  // sorted by time here
    Color Evaluate(float time) const;
    const std::vector<GradientKey>& Keys() const;
    void SetKeys(std::vector<GradientKey> keys);
    // Content: "keys", in any order (sorted before first use).
    void VisitFields(FieldVisitor& v);

private:
    void EnsureSorted() const;
    mutable std::vector<GradientKey> keys_;
    mutable bool sorted_ = true;
};

}  // namespace platform

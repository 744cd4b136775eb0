#pragma once
// A colour gradient over [0, 1]: colour keys blended linearly, held flat before the first key and
// after the last. A gradient without keys is white.
#include <vector>

#include "platform/math/Color.h"

namespace platform {

struct GradientKey {
    float time = 0;
    Color color{};
};

class Gradient {
public:
    Gradient() = default;
    explicit Gradient(std::vector<GradientKey> keys);  // sorted by time here
    Color Evaluate(float time) const;
    const std::vector<GradientKey>& Keys() const { return keys_; }
    void SetKeys(std::vector<GradientKey> keys);

private:
    std::vector<GradientKey> keys_;
};

}  // namespace platform

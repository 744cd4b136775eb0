#include "meta/upgrades/UpgradeIndex.h"

#include <algorithm>
#include <cmath>

namespace meta {

int32_t NormalizeUpgradeIndex(int32_t value, int32_t count, bool looping) {
    if (count <= 0) return 0;
    int32_t last = count - 1;
    if (!looping) return std::clamp(value, 0, last);
    if (last == 0) return 0;  // the period would be 0: a one-entry list stays on its entry
    double v = value;
    double period = last;
    double wrapped = v - std::floor(v / period) * period;
    return static_cast<int32_t>(std::clamp(wrapped, 0.0, static_cast<double>(last)));
}

}  // namespace meta

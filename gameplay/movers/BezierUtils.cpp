/*
 * Blends control values with weights that sum to 1, so the ends of t give the first and last
 * value.
 */
#include "gameplay/movers/BezierUtils.h"

#include "platform/math/Mathf.h"

namespace gameplay {

float BezierUtils::GetPointQuadratic(float t, float p0, float p1, float p2) {
    t = platform::mathf::Clamp01(t);
    const float u = 1 - t;
    // At t = 0.5 the weights are 0.25, 0.5 and 0.25, so 0, 4, 0 gives 2.
    return u * u * p0 + 2 * u * t * p1 + t * t * p2;
}

float BezierUtils::GetPointCubic(float t, float p0, float p1, float p2, float p3) {
    t = platform::mathf::Clamp01(t);
    const float u = 1 - t;
    return u * u * u * p0 + 3 * u * u * t * p1 + 3 * u * t * t * p2 + t * t * t * p3;
}

}  // namespace gameplay

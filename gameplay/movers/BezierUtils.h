#pragma once
// One coordinate of a quadratic or cubic Bezier curve in Bernstein form; t is clamped to [0, 1].
namespace gameplay {

class BezierUtils {
public:
    static float GetPointQuadratic(float t, float p0, float p1, float p2);
    static float GetPointCubic(float t, float p0, float p1, float p2, float p3);
};

}  // namespace gameplay

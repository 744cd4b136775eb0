/*
 * Fills the result's points by stepping a position and a speed under gravity, with a ray cast
 * along each step. The caller fixes the number of points beforehand through the vector's size.
 */
#include "gameplay/trajectory/MathCalculation.h"

#include "platform/physics/Physics.h"

namespace gameplay {

using platform::Vec3;

void MathCalculation::UpdateTrajectory(const platform::Template*, Vec3 origin, Vec3 speed, Vec3) {
    std::vector<Vec3>& points = _result.Points;
    const int n = static_cast<int>(points.size());
    _result.FirstCollisionPoint.reset();
    _result.SecondCollisionPointIndex.reset();
    // Both hit results are already cleared here, so an empty list leaves no hit from an earlier
    // call.
    if (n == 0) return;
    const float dt = Config ? Config->TrajectorySimulationToleraste() : 0.02f;
    const Vec3 gravity = platform::Physics::Gravity();
    points[0] = origin;
    int i = 1;
    for (; i < n; ++i) {
        speed += gravity * dt;
        const Vec3 step = speed * dt;
        const float length = step.Magnitude();
        if (length > 0) {
            auto hit = platform::Physics::Raycast(origin, step, length, platform::Layers::kDefaultRaycastLayers,
                                                  platform::QueryTriggerInteraction::Ignore);
            if (hit) {
                if (_result.FirstCollisionPoint) {
                    // At least 2, since the first hit used up an earlier pass. Point i is still
                    // unwritten, and the loop below fills it from i - 1.
                    _result.SecondCollisionPointIndex = i;
                    break;
                }
                _result.FirstCollisionPoint = hit->point;
                // Mirrors the speed without loss, given a normal of length 1: (3, -4, 0) on (0, 1,
                // 0) has a dot product of -4 and becomes (3, 4, 0).
                speed = speed - hit->normal * (2 * Vec3::Dot(speed, hit->normal));
                origin = hit->point;
            }
        }
        points[static_cast<size_t>(i)] = origin;
        origin += speed * dt;
    }
    // A path stopped by a second hit rests where it was last.
    for (int k = i; k < n; ++k) points[static_cast<size_t>(k)] = points[static_cast<size_t>(i - 1)];
}

}  // namespace gameplay

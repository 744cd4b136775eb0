#pragma once
// The integrated trajectory: steps the motion under the physics world's gravity with its own
// integrator, casting a line along each step against non-trigger colliders. The first hit bounces
// the path (the speed reflected at the hit normal); a second hit ends it.
//
// Result: FirstCollisionPoint is the first hit (none without one); SecondCollisionPointIndex the
// point index of the second hit (none without one). Points after a second hit repeat the point
// where the path stopped, so no point keeps a value of an earlier computation.
#include "gameplay/trajectory/TrajectoryCalculation.h"

namespace gameplay {

class MathCalculation : public TrajectoryCalculationBase {
public:
    void UpdateTrajectory(const platform::Template* projectile, platform::Vec3 origin, platform::Vec3 speed,
                          platform::Vec3 angularVelocity) override;
};

}  // namespace gameplay

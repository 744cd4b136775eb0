/*
 * Takes the point count from the configuration at construction and offers a compute-then-read call
 * around the derived class's UpdateTrajectory.
 */
#include "gameplay/trajectory/TrajectoryCalculation.h"

namespace gameplay {

// Config is declared before _result, so it is already set when the count is read; without a
// configuration there are no points.
TrajectoryCalculationBase::TrajectoryCalculationBase()
    : Config(TrajectoryConfig::Instance()), _result(Config ? Config->SimulationFramesCount() : 0) {}

const TrajectoryCalculationBase::Result& TrajectoryCalculationBase::ShowTrajectory(const platform::Template* projectile,
                                                                                  platform::Vec3 origin,
                                                                                  platform::Vec3 speed,
                                                                                  platform::Vec3 angularVelocity) {
    UpdateTrajectory(projectile, origin, speed, angularVelocity);
    return _result;
}

}  // namespace gameplay

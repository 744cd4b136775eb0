#pragma once
// Base of the trajectory computations: from an origin and a start velocity, a fixed number of
// points `TrajectorySimulationToleraste` seconds apart (numbers from TrajectoryConfig, taken when
// constructed).
#include <optional>
#include <vector>

#include "gameplay/trajectory/TrajectoryConfig.h"
#include "platform/math/Vector.h"

namespace gameplay {

class TrajectoryCalculationBase {
public:
    struct Result {
        explicit Result(int count) : Points(static_cast<size_t>(count > 0 ? count : 0)) {}
        std::vector<platform::Vec3> Points;                // fixed length: SimulationFramesCount
        std::optional<platform::Vec3> FirstCollisionPoint;  // where the path first meets a collider
        std::optional<int> SecondCollisionPointIndex;       // the point at which a second hit stops it
    };

    TrajectoryCalculationBase();
    virtual ~TrajectoryCalculationBase() = default;

    // Computes into Result_(); `projectile` is the thrown object's template (may be null).
    virtual void UpdateTrajectory(const platform::Template* projectile, platform::Vec3 origin, platform::Vec3 speed,
                                  platform::Vec3 angularVelocity) = 0;
    // UpdateTrajectory, then the result.
    const Result& ShowTrajectory(const platform::Template* projectile, platform::Vec3 origin, platform::Vec3 speed,
                                 platform::Vec3 angularVelocity);

    const Result& Result_() const { return _result; }
    TrajectoryConfig* Config = nullptr;

protected:
    Result _result;
};

}  // namespace gameplay

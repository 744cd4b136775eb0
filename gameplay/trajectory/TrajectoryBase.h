#pragma once
// A trajectory preview a scene can switch on, aim and switch off.
#include "platform/core/Component.h"
#include "platform/math/Vector.h"

namespace gameplay {

class TrajectoryBase : public platform::Component {
public:
    virtual void EnableTrajectory() = 0;
    virtual void UpdateTrajectory(platform::Vec3 targetPos) = 0;
    virtual void DisableTrajectory() = 0;
};

}  // namespace gameplay

#pragma once
// Forwards a preview's aim to another TrajectoryBase only when the aim has moved more than
// TrajectoryConfig::StartCalculateToleraste from the last one forwarded.
#include "gameplay/trajectory/TrajectoryBase.h"
#include "gameplay/trajectory/TrajectoryConfig.h"

namespace gameplay {

class TrajectoryCallOptimazed : public TrajectoryBase {
public:
    platform::Ref<TrajectoryBase> _attachedTrajectory;  // setting

    void EnableTrajectory() override;
    void UpdateTrajectory(platform::Vec3 targetPos) override;
    void DisableTrajectory() override;

    void Awake() override;
    void VisitFields(platform::FieldVisitor& v) override;

private:
    TrajectoryConfig* _config = nullptr;
    platform::Vec3 _xLastPos;
    platform::Vec3 _xyLastPos;
};

}  // namespace gameplay

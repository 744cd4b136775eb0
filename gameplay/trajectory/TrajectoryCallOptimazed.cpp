/*
 * Passes enable and disable straight through to the attached trajectory, but filters aim updates
 * by distance, so small aim jitter does not cost a new trajectory computation.
 */
#include "gameplay/trajectory/TrajectoryCallOptimazed.h"

#include "platform/reflect/FieldVisitor.h"
#include "platform/reflect/TypeRegistry.h"

namespace gameplay {

void TrajectoryCallOptimazed::Awake() { _config = TrajectoryConfig::Instance(); }

void TrajectoryCallOptimazed::EnableTrajectory() {
    _xLastPos = {};
    _xyLastPos = {};
    if (TrajectoryBase* t = _attachedTrajectory.Get()) t->EnableTrajectory();
}

void TrajectoryCallOptimazed::UpdateTrajectory(platform::Vec3 targetPos) {
    const float tolerance = _config ? _config->StartCalculateToleraste() : 0.1f;
    if (platform::Vec3::Distance(_xLastPos, targetPos) <= tolerance) return;
    // Stored only when forwarding, so slow drift adds up: with a tolerance of 0.1, a first move of
    // 0.06 is held back and a second one, at 0.12, goes through.
    _xLastPos = targetPos;
    if (TrajectoryBase* t = _attachedTrajectory.Get()) t->UpdateTrajectory(targetPos);
}

void TrajectoryCallOptimazed::DisableTrajectory() {
    if (TrajectoryBase* t = _attachedTrajectory.Get()) t->DisableTrajectory();
}

void TrajectoryCallOptimazed::VisitFields(platform::FieldVisitor& v) { v.Field("_attachedTrajectory", _attachedTrajectory); }

SQUAD_REGISTER_COMPONENT(TrajectoryCallOptimazed);

}  // namespace gameplay

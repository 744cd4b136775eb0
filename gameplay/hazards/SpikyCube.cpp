/*
 * Alternates between the follower's travel and a timed rest. The follower's point callback pauses
 * it and raises _movementPaused; Update then runs the timer and, once it finishes, resumes the
 * follower and clears the flag.
 */
#include "gameplay/hazards/SpikyCube.h"

#include "platform/core/Time.h"
#include "platform/reflect/TypeRegistry.h"

namespace gameplay {

void SpikyCube::Awake() {
    _movementPauseTimer = Timer(_pointWaitTime);
    _onPointReached = [this] { OnPointReached(); };
    if (MoveByTransformsPath* follower = _moveByTransformsPath.Get()) follower->SetOnPointReached(_onPointReached);
}

void SpikyCube::OnPointReached() {
    // The follower has already chosen the next waypoint: Pause saves it for Resume.
    _movementPauseTimer.Reload();
    if (MoveByTransformsPath* follower = _moveByTransformsPath.Get()) follower->Pause();
    _movementPaused = true;
}

void SpikyCube::Update() {
    // The timer advances only during a rest, so time spent travelling between waypoints is never
    // taken off the next wait.
    if (!_movementPaused) return;
    _movementPauseTimer.Update(platform::Time::DeltaTime());
    if (!_movementPauseTimer.IsFinish()) return;
    if (MoveByTransformsPath* follower = _moveByTransformsPath.Get()) follower->Resume();
    _movementPaused = false;
    _movementPauseTimer.Reload();
}

void SpikyCube::VisitFields(platform::FieldVisitor& v) {
    v.Field("_moveByTransformsPath", _moveByTransformsPath);
    v.Field("_pointWaitTime", _pointWaitTime);
}

SQUAD_REGISTER_COMPONENT(SpikyCube);

}  // namespace gameplay

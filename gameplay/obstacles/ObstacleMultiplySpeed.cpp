/*
 * Reads the obstacle's speed once at start and from then on writes that base times the curve's
 * value, so the factors do not pile up from step to step. A speed set on the obstacle by other
 * code lasts until the next step here.
 */
#include "gameplay/obstacles/ObstacleMultiplySpeed.h"

#include "platform/core/SceneNode.h"
#include "platform/core/Time.h"
#include "platform/reflect/TypeRegistry.h"

namespace gameplay {

void ObstacleMultiplySpeed::Awake() { _dynamicObstacle = Node().GetComponent<DynamicObstacle>(); }

void ObstacleMultiplySpeed::Start() {
    if (_dynamicObstacle) _startSpeed = _dynamicObstacle->Speed();
    started_ = true;
}

void ObstacleMultiplySpeed::FixedUpdate() {
    if (_dynamicObstacle) _dynamicObstacle->SetSpeed(_startSpeed * _speedMultiply.Evaluate(_time));
    // Not reset on disabling: enabled again, the curve goes on from where it stopped.
    _time += platform::Time::DeltaTime();
}

void ObstacleMultiplySpeed::OnDisable() {
    // Before its first start it has changed nothing (and knows no starting speed yet).
    if (started_ && _dynamicObstacle) _dynamicObstacle->SetSpeed(_startSpeed);
}

void ObstacleMultiplySpeed::VisitFields(platform::FieldVisitor& v) { v.Field("_speedMultiply", _speedMultiply); }

SQUAD_REGISTER_COMPONENT(ObstacleMultiplySpeed);

}  // namespace gameplay

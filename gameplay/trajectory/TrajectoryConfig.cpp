/*
 * Names the preview settings for the field visitor and registers the configuration that the
 * calculations, the display and the aim filter share through Instance().
 */
#include "gameplay/trajectory/TrajectoryConfig.h"

#include "platform/reflect/FieldVisitor.h"

namespace gameplay {

void TrajectoryConfig::VisitFields(platform::FieldVisitor& v) {
    v.Field("_playerPrefab", _playerPrefab);
    v.Field("_enemyPrefab", _enemyPrefab);
    v.Field("_objectsCount", _objectsCount);
    v.Field("_startCalculateToleraste", _startCalculateToleraste);
    v.Field("_trajectorySimulationToleraste", _trajectorySimulationToleraste);
    // Calculations size their points from this when constructed, so a later change does not resize
    // existing ones.
    v.Field("_simulationFramesCount", _simulationFramesCount);
    v.Field("_emitBallEachSimulationStep", _emitBallEachSimulationStep);
    v.Field("_sizeByDistance", _sizeByDistance);
    v.Field("_targetYWorldPos", _targetYWorldPos);
    v.Field("_targetCalculationToleraste", _targetCalculationToleraste);
    v.Field("_rigballCollisionPrefab", _rigballCollisionPrefab);
}

SQUAD_CONFIG(TrajectoryConfig);

}  // namespace gameplay

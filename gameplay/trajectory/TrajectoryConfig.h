#pragma once
// Tuning of the trajectory previews (Configs/TrajectoryConfig.json): how many points, how far
// apart in time, which of them get a ball and how large, and the templates of the collision marker.
#include "framework/config/ObjectConfig.h"
#include "platform/anim/AnimationCurve.h"
#include "platform/content/Template.h"
#include "platform/reflect/AssetRef.h"

namespace gameplay {

class TrajectoryConfig final : public framework::ObjectConfig<TrajectoryConfig> {
public:
    using TemplateRef = platform::AssetRef<platform::Template>;

    const TemplateRef& PlayerPrefab() const { return _playerPrefab; }
    const TemplateRef& EnemyPrefab() const { return _enemyPrefab; }
    int ObjectsCount() const { return _objectsCount; }
    float StartCalculateToleraste() const { return _startCalculateToleraste; }
    float TrajectorySimulationToleraste() const { return _trajectorySimulationToleraste; }
    int SimulationFramesCount() const { return _simulationFramesCount; }
    int EmitBallEachSimulationStep() const { return _emitBallEachSimulationStep; }
    const platform::AnimationCurve& SizeByDistance() const { return _sizeByDistance; }
    float TargetYWorldPos() const { return _targetYWorldPos; }
    float TargetCalculationToleraste() const { return _targetCalculationToleraste; }
    const TemplateRef& RigballCollisionPrefab() const { return _rigballCollisionPrefab; }

    void VisitFields(platform::FieldVisitor& v) override;

    // Settings (read-only through the properties above; tests may set them).
    TemplateRef _playerPrefab, _enemyPrefab;         // kept with the configuration, unused here
    int _objectsCount = 0;                           // preview balls
    float _startCalculateToleraste = 0.1f;           // target movement before a recompute (m)
    float _trajectorySimulationToleraste = 0.02f;    // seconds between two points
    int _simulationFramesCount = 100;                // points
    int _emitBallEachSimulationStep = 0;             // a ball on every point index that is a multiple
    platform::AnimationCurve _sizeByDistance;        // ball scale over its place in the row
    float _targetYWorldPos = 0;                      // kept with the configuration, unused here
    float _targetCalculationToleraste = 1;           // kept with the configuration, unused here
    TemplateRef _rigballCollisionPrefab;             // the collision marker
};

}  // namespace gameplay

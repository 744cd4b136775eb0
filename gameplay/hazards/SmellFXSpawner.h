#pragma once
// The trail spawner: walks the squad's path backwards, from its last waypoint to its first, and
// drops a trail effect (PrefabsCreator::SmellFX) each time it has travelled more than
// `_spawnMinDistance` since the last drop. It stops for good at the first waypoint. The effects
// are taken from PrefabsCreator's pool for the current level's node and go away with it.
#include "gameplay/path/MoveByTransformsPath.h"
#include "platform/core/Component.h"
#include "platform/reflect/FieldVisitor.h"

namespace gameplay {

class SmellFXSpawner : public platform::Component {
public:
    // Follows `pathTrans` with its waypoints in reverse order and starts laying the trail.
    void LaunchAtPath(platform::SceneNode* pathTrans);
    bool NeedMove() const { return _needMove; }

    void Awake() override;
    void Start() override;
    void Update() override;
    void VisitFields(platform::FieldVisitor& v) override;

    platform::Ref<MoveByTransformsPath> _moveByTransformsPath;
    platform::Vec3 _spawnOffset{0, 0.5f, 0};
    float _spawnMinDistance = 0.76f;

private:
    bool _needMove = false;
    platform::Vec3 _prevSpawnPoint;
    MoveByTransformsPath::Callback _onPathCompelete;
};

}  // namespace gameplay

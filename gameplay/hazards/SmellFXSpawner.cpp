/*
 * Start gives the follower a completion callback and the squad's first available path; from then
 * on the follower does the travelling and Update watches how far the node has gone. The flag
 * _needMove links the two: LaunchAtPath raises it and the callback built in Awake drops it, so
 * Awake has to run before Start registers that callback. When the follower or the path is missing,
 * Start logs a warning and returns without launching.
 */
#include "gameplay/hazards/SmellFXSpawner.h"

#include "gameplay/session/Game.h"
#include "gameplay/session/Level.h"
#include "gameplay/session/PrefabsCreator.h"
#include "gameplay/session/World.h"
#include "gameplay/squad/Player.h"
#include "gameplay/squad/PlayerMovement.h"
#include "platform/core/Log.h"
#include "platform/reflect/TypeRegistry.h"

namespace gameplay {

namespace {
// Game, world and level are looked up afresh on each call, and a missing link anywhere in the
// chain gives null, which callers must check.
Level* CurrentLevel() {
    Game* game = Game::Instance();
    World* world = game ? game->World() : nullptr;
    return world ? world->CurrentLevel() : nullptr;
}
}  // namespace

void SmellFXSpawner::Awake() {
    _onPathCompelete = [this] {
        if (MoveByTransformsPath* follower = _moveByTransformsPath.Get()) follower->SetEnabled(false);
        _needMove = false;
    };
}

void SmellFXSpawner::Start() {
    // Measuring begins at the placed position, so the first effect appears only after the node has
    // moved away from it.
    _prevSpawnPoint = Node().Position();
    MoveByTransformsPath* follower = _moveByTransformsPath.Get();
    if (!follower) {
        platform::Log::Warning("SmellFXSpawner: no path follower", this);
        return;
    }
    follower->SetOnLastPointReached(_onPathCompelete);
    Level* level = CurrentLevel();
    Player* player = level ? level->Player() : nullptr;
    PlayerMovement* movement = player ? player->Movement() : nullptr;
    if (!movement || movement->AvailableMovePaths().empty() || !movement->AvailableMovePaths()[0]) {
        platform::Log::Warning("SmellFXSpawner: no squad path to lay the trail on", this);
        return;
    }
    LaunchAtPath(movement->AvailableMovePaths()[0].Get());
}

void SmellFXSpawner::LaunchAtPath(platform::SceneNode* pathTrans) {
    if (MoveByTransformsPath* follower = _moveByTransformsPath.Get()) {
        follower->SetMovePath(pathTrans, true);
        follower->SetIsStopped(false);
    }
    _needMove = true;
}

void SmellFXSpawner::Update() {
    if (!_needMove) return;
    const platform::Vec3 position = Node().Position();
    // This is the straight line from the last drop, not the length of path covered. At most one
    // effect is dropped per frame: with the default 0.76, a single step of 2 units leaves one
    // effect, not two.
    if (platform::Vec3::Distance(_prevSpawnPoint, position) <= _spawnMinDistance) return;
    PrefabsCreator* prefabs = PrefabsCreator::Instance();
    std::shared_ptr<platform::Template> fx = prefabs ? prefabs->SmellFX() : nullptr;
    Level* level = CurrentLevel();
    if (fx && level) prefabs->TakeEffect(fx, position + _spawnOffset, &level->Node());
    // Advances even when no effect could be taken, so a drop without a prefab or level is skipped
    // instead of being retried every frame.
    _prevSpawnPoint = position;
}

void SmellFXSpawner::VisitFields(platform::FieldVisitor& v) {
    v.Field("_moveByTransformsPath", _moveByTransformsPath);
    v.Field("_spawnOffset", _spawnOffset);
    v.Field("_spawnMinDistance", _spawnMinDistance);
}

SQUAD_REGISTER_COMPONENT(SmellFXSpawner);

}  // namespace gameplay

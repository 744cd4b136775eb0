/*
 * Keeps the walk or idle flag of a unit's animator in step with the squad's movement. Start looks
 * the player up once through the current level; if it finds none, Update does nothing.
 */
#include "gameplay/squad/PlayerUnitAnimations.h"

#include "gameplay/session/Game.h"
#include "gameplay/session/Level.h"
#include "gameplay/session/World.h"
#include "gameplay/squad/Health.h"
#include "gameplay/squad/Player.h"
#include "gameplay/squad/PlayerMovement.h"
#include "gameplay/squad/PlayerUnit.h"
#include "platform/reflect/TypeRegistry.h"

namespace gameplay {

void PlayerUnitAnimations::Start() {
    Game* game = Game::Instance();
    gameplay::World* world = game ? game->World() : nullptr;
    Level* level = world ? world->CurrentLevel() : nullptr;
    _player = level ? level->Player() : nullptr;
}

void PlayerUnitAnimations::Update() {
    Player* player = _player.Get();
    if (!player) return;
    PlayerUnit* unit = _playerUnit.Get();
    Health* health = unit ? unit->Health() : nullptr;
    // GetIsDead works from the hit points, so an isDead left over from before a Reset does not
    // freeze the pose.
    if (!health || health->GetIsDead()) return;  // a dying unit keeps its last pose
    platform::Animator* animator = _animator.Get();
    PlayerMovement* movement = player->Movement();
    if (!animator || !movement) return;

    const std::string name = movement->GetIsUnitsMoving() ? kWalk : kIdle;
    // On a change from walking to standing, isWalk is cleared before isIdle is set. The first time
    // there is no earlier name to clear.
    if (!_prevConditionName.empty() && _prevConditionName != name) animator->SetBool(_prevConditionName, false);
    _prevConditionName = name;
    animator->SetBool(name, true);
}

void PlayerUnitAnimations::VisitFields(platform::FieldVisitor& v) {
    v.Field("_playerUnit", _playerUnit);
    v.Field("_animator", _animator);
}

SQUAD_REGISTER_COMPONENT(PlayerUnitAnimations);

}  // namespace gameplay

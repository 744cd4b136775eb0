/*
 * Gives access to the squad's parts and, on Start, goes from the game to its world, level and
 * camera to make that camera follow this node. The world has no current level until a level's Init
 * has run, so that must happen before this Start.
 */
#include "gameplay/squad/Player.h"

#include "gameplay/hazards/SmellFXSpawner.h"
#include "gameplay/session/Game.h"
#include "gameplay/session/Level.h"
#include "gameplay/session/MainCamera.h"
#include "gameplay/session/World.h"
#include "gameplay/squad/PlayerMovement.h"
#include "gameplay/squad/PlayerUnits.h"
#include "platform/core/Log.h"
#include "platform/reflect/TypeRegistry.h"

namespace gameplay {

PlayerMovement* Player::Movement() const { return _movement.Get(); }
PlayerUnits* Player::Units() const { return _units.Get(); }
SmellFXSpawner* Player::SmellFxSpawner() const { return _smellFxSpawner.Get(); }

void Player::Start() {
    Game* game = Game::Instance();
    gameplay::World* world = game ? game->World() : nullptr;
    Level* level = world ? world->CurrentLevel() : nullptr;
    gameplay::MainCamera* camera = level ? level->MainCamera() : nullptr;
    // A null at any link of the chain ends up here: one warning covers them all, and no follow
    // target is set.
    if (!camera) {
        platform::Log::Warning("Player: no level camera to follow the squad", this);
        return;
    }
    camera->SetFollowTarget(&Node());
}

void Player::VisitFields(platform::FieldVisitor& v) {
    v.Field("Movement", _movement);
    v.Field("Units", _units);
    v.Field("SmellFxSpawner", _smellFxSpawner);
}

SQUAD_REGISTER_COMPONENT(Player);

}  // namespace gameplay

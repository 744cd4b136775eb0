#include "gameplay/session/LevelWinReward.h"

#include "gameplay/session/Game.h"
#include "gameplay/session/Level.h"
#include "gameplay/session/World.h"
#include "platform/reflect/FieldVisitor.h"
#include "platform/reflect/TypeRegistry.h"

namespace gameplay {

LevelWinReward* LevelWinReward::OfCurrentLevel() {
    Game* game = Game::Instance();
    gameplay::World* world = game ? game->World() : nullptr;
    Level* level = world ? world->CurrentLevel() : nullptr;
    return level ? level->GetComponent<LevelWinReward>() : nullptr;
}

bool LevelWinReward::Pay() {
    if (_paid) return false;
    _paid = true;
    _reward.TakeReward();
    return true;
}

void LevelWinReward::VisitFields(platform::FieldVisitor& v) { v.Field("_reward", _reward); }

SQUAD_REGISTER_COMPONENT(LevelWinReward);

}  // namespace gameplay

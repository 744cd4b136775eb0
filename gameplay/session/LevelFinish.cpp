/*
 * Turns a squad unit's entry into the trigger into a win of the current level, found through Game
 * and World, and plays the celebration effects on the first entry that finds a level.
 */
#include "gameplay/session/LevelFinish.h"

#include "gameplay/session/Game.h"
#include "gameplay/session/Level.h"
#include "gameplay/session/World.h"
#include "platform/physics/Collider.h"
#include "platform/reflect/TypeRegistry.h"

namespace gameplay {

void LevelFinish::OnTriggerEnter(platform::Collider& other) {
    if (!other.Node().CompareTag("PlayerUnit")) return;
    // With no current level there is no level to win: the entry is ignored.
    Game* game = Game::Instance();
    gameplay::World* world = game ? game->World() : nullptr;
    Level* level = world ? world->CurrentLevel() : nullptr;
    if (!level) return;
    // Later units of the squad get here too; WinLevel ignores repeated calls.
    level->WinLevel(_winDelay);
    // Separate from the level's own win flag, so a level already won by other means still
    // celebrates here.
    if (_celebrated) return;
    _celebrated = true;
    for (auto& effect : _celebration)
        if (platform::ParticleEffect* e = effect.Get()) e->Play();
}

void LevelFinish::VisitFields(platform::FieldVisitor& v) {
    v.Field("_winDelay", _winDelay);
    v.Field("_celebration", _celebration);
}

SQUAD_REGISTER_COMPONENT(LevelFinish);

}  // namespace gameplay

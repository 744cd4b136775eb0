/*
 * Answers questions about the running game by walking from a singleton or a loaded asset down to
 * the wanted value. A missing link gives a fallback such as -1, 0, false or a shorter list, so the
 * readers can be called before a level is up. StartAtLevel is the one writer: it sets the stored
 * key that SavedLevelIndex reads, and has to run before the first scene loads to affect the start.
 */
#include "app/GameStatus.h"

#include <cmath>
#include <string>

#include "flow/game/GameContext.h"
#include "flow/levels/LevelManagerBase.h"
#include "flow/stats/GlobalParameters.h"
#include "gameplay/session/Game.h"
#include "gameplay/session/Level.h"
#include "gameplay/session/World.h"
#include "gameplay/squad/Player.h"
#include "gameplay/squad/PlayerUnit.h"
#include "gameplay/squad/PlayerUnits.h"
#include "flow/stats/GlobalParameters.h"
#include "meta/currency/Currency.h"
#include "meta/shop/ShopItem.h"
#include "meta/shop/UnlockSkinReward.h"
#include "persistence/SaveManager.h"
#include "persistence/scene/SaveableEntity.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneNode.h"
#include "platform/resources/Resources.h"

namespace app {

namespace {
// The key under which the level manager keeps the level index in the save facade.
constexpr const char* kLevelIndexKey = flow::LevelManagerBase::LevelIndexSaveKey;
}  // namespace

// A squad with nobody left gives 0, which callers can tell from -1, the answer when there is no
// squad. Null entries are skipped: five entries with two null count as 3.
int UnitsAlive() {
    gameplay::Game* game = gameplay::Game::Instance();
    gameplay::World* world = game ? game->World() : nullptr;
    gameplay::Level* level = world ? world->CurrentLevel() : nullptr;
    gameplay::Player* player = level ? level->Player() : nullptr;
    gameplay::PlayerUnits* units = player ? player->Units() : nullptr;
    if (!units) return -1;
    int alive = 0;
    for (const auto& unit : units->UnitsList())
        if (unit) ++alive;
    return alive;
}

int SavedLevelIndex() {
    return persistence::SaveManager::HasKey(kLevelIndexKey) ? persistence::SaveManager::Load<int>(kLevelIndexKey, -1) : -1;
}

void StartAtLevel(int index) {
    persistence::SaveManager::Save<int>(kLevelIndexKey, index);
    flow::GlobalParameters::DoubleLevelNumber(index + 1.0);
}

LevelInPlay CurrentLevelInPlay() {
    flow::GameContext* context = flow::GameContext::Instance();
    flow::LevelManagerBase* manager = context ? context->LevelManager() : nullptr;
    gameplay::LevelBase* level = manager ? manager->CurrentLevel() : nullptr;
    if (!level) return {};
    // The manager's index, not the stored key: a first start plays index 0 before saving it.
    return {manager->LevelIndex(), level->Node().Name()};
}

// A currency asset that does not load reads as 0, the same as holding no coins.
int Coins() {
    auto coins = platform::Resources::Load<meta::Currency>("Meta/Currencies/Coins");
    return coins ? coins->Count() : 0;
}

// Entries whose asset does not load are left out, and squadMoveSpeed needs a squad, so look
// entries up by name, not by position.
std::vector<std::pair<std::string, double>> ShopState() {
    std::vector<std::pair<std::string, double>> state;
    if (auto speed = platform::Resources::Load<meta::ShopItem>("Meta/Shop/SquadSpeed"))
        state.emplace_back("SquadSpeed.level", speed->CurrentUpgradeIndex());
    if (auto income = platform::Resources::Load<meta::InfinityUpgradesSO>("Meta/Upgrades/Income"))
        state.emplace_back("Income.level", income->CurrentUpgradeIndex());
    if (auto skin = platform::Resources::Load<meta::ShopItem>("Meta/Shop/RedSkin"))
        state.emplace_back("RedSkin.itemUnlocked", skin->IsUnlocked() ? 1 : 0);
    // The lock test is inverted, so 1 means unlocked here as it does for RedSkin.
    state.emplace_back("skin1Unlocked", meta::UnlockSkinReward::IsSkinLocked(1) ? 0 : 1);
    state.emplace_back("selectedSkin", flow::GlobalParameters::SkinID());
    gameplay::Game* game = gameplay::Game::Instance();
    gameplay::World* world = game ? game->World() : nullptr;
    gameplay::Level* level = world ? world->CurrentLevel() : nullptr;
    gameplay::Player* player = level ? level->Player() : nullptr;
    // The speed is rounded to three decimals: 3.14159 becomes 3141.59, then 3142, then 3.142.
    if (gameplay::PlayerUnits* units = player ? player->Units() : nullptr)
        state.emplace_back("squadMoveSpeed", std::round(static_cast<double>(units->MoveSpeed()) * 1000) / 1000);
    return state;
}

bool SquadPosition(platform::Vec3& position) {
    gameplay::Game* game = gameplay::Game::Instance();
    gameplay::World* world = game ? game->World() : nullptr;
    gameplay::Level* level = world ? world->CurrentLevel() : nullptr;
    gameplay::Player* player = level ? level->Player() : nullptr;
    // On false the caller's vector keeps its old value.
    if (!player) return false;
    position = player->Node().Position();
    return true;
}

std::vector<EntityPlacement> SaveableEntityPlacements() {
    std::vector<EntityPlacement> placements;
    if (!platform::Engine::HasCurrent()) return placements;
    for (persistence::SaveableEntity* entity : platform::Engine::Current().FindObjectsOfType<persistence::SaveableEntity>()) {
        const platform::SceneNode& node = entity->Node();
        placements.push_back({entity->Id(), node.Path(), node.LocalPosition(), node.LocalRotation(), node.LocalScale()});
    }
    return placements;
}

}  // namespace app

/*
 * Keeps the player's place in the level list and saves it. Next and previous moves pass through
 * ClampLevelIndex, which records the highest index and wraps the new one, then through the
 * LevelIndex setter, which caches, announces and saves it. Only then does the derived class's
 * LoadLevel run.
 */
#include "flow/levels/LevelManagerBase.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <stdexcept>

#include "persistence/RepairedLoads.h"
#include "persistence/SaveManager.h"
#include "persistence/SaveScope.h"

namespace flow {

using persistence::SaveManager;

void LevelManagerBase::Init() { Init(LevelsConfig::Instance()); }

void LevelManagerBase::Init(LevelsConfig* config) { _levelsConfig = config; }

int LevelManagerBase::LevelIndex() {
    // Read after Init: a value repaired without the configuration would stay cached, as Init does
    // not drop it.
    if (!_levelIndex) _levelIndex = LoadLevelIndex(LevelIndexSaveKey, _levelsConfig);
    return *_levelIndex;
}

void LevelManagerBase::LevelIndex(int value) {
    // Cached before the signal, so a listener that calls LevelIndex() already gets the new value.
    _levelIndex = value;
    LevelIndexChanged.Invoke(value);
    SaveManager::Save(LevelIndexSaveKey, int32_t(value));
}

int LevelManagerBase::LastOpenedLevelIndex() const {
    return persistence::LoadIntWithin(LastOpenedLevelIndexKey, 0, 0, std::numeric_limits<int32_t>::max());
}

void LevelManagerBase::LastOpenedLevelIndex(int value) { SaveManager::Save(LastOpenedLevelIndexKey, int32_t(value)); }

namespace {

LevelsConfig& Checked(LevelsConfig* config) {
    if (!config) throw std::logic_error("LevelManagerBase: Init() has not run");
    return *config;
}

}  // namespace

bool LevelManagerBase::IsTutorialLevel() { return LevelIndex() < Checked(_levelsConfig).TutorialCount(); }

void LevelManagerBase::UnlockNextLevel() {
    persistence::SaveScope levelChange;
    LevelIndex(ClampLevelIndex(LevelIndex() + 1));
}

void LevelManagerBase::LoadNextLevel() {
    UnlockNextLevel();
    LoadLevel(LevelIndex());
}

void LevelManagerBase::LoadPreviousLevel() {
    {
        persistence::SaveScope levelChange;
        // At index 0 the clamp gives 0 again, so the first level is reloaded.
        LevelIndex(ClampLevelIndex(LevelIndex() - 1));
    }
    LoadLevel(LevelIndex());
}

LevelDataBase* LevelManagerBase::GetLevelData(int levelIndex) const {
    return Checked(_levelsConfig).GetLevelData(levelIndex);
}

int LevelManagerBase::ClampLevelIndex(int levelIndex) {
    if (levelIndex < 0) levelIndex = 0;
    LastOpenedLevelIndex(std::max(levelIndex, LastOpenedLevelIndex()));
    const LevelsConfig& config = Checked(_levelsConfig);
    // With 2 tutorial and 3 main levels, index 5 gives 3 < 3, which fails, so 2 is returned while
    // 5 stays recorded as the highest.
    if (levelIndex - config.TutorialCount() < config.MainCount()) return levelIndex;
    return config.TutorialCount();
}

}  // namespace flow

#include "flow/levels/LevelManagerBase.h"

#include <algorithm>
#include <cstdint>
#include <stdexcept>

#include "persistence/SaveManager.h"

namespace flow {

using persistence::SaveManager;

void LevelManagerBase::Init() { Init(LevelsConfig::Instance()); }

void LevelManagerBase::Init(LevelsConfig* config) { _levelsConfig = config; }

int LevelManagerBase::LevelIndex() {
    if (!_levelIndex) _levelIndex = SaveManager::Load(LevelIndexSaveKey, int32_t(0));
    return *_levelIndex;
}

void LevelManagerBase::LevelIndex(int value) {
    _levelIndex = value;
    LevelIndexChanged.Invoke(value);
    SaveManager::Save(LevelIndexSaveKey, int32_t(value));
}

int LevelManagerBase::LastOpenedLevelIndex() const { return SaveManager::Load(LastOpenedLevelIndexKey, int32_t(0)); }

void LevelManagerBase::LastOpenedLevelIndex(int value) { SaveManager::Save(LastOpenedLevelIndexKey, int32_t(value)); }

bool LevelManagerBase::IsTutorialLevel() { return LevelIndex() < Config()->TutorialCount(); }

void LevelManagerBase::LoadNextLevel() {
    UnlockNextLevel();
    LoadLevel(LevelIndex());
}

void LevelManagerBase::LoadPreviousLevel() {
    LevelIndex(ClampLevelIndex(LevelIndex() - 1));
    LoadLevel(LevelIndex());
}

LevelDataBase* LevelManagerBase::GetLevelData(int levelIndex) const {
    if (!_levelsConfig) throw std::logic_error("LevelManagerBase: Init() has not run");
    return _levelsConfig->GetLevelData(levelIndex);
}

int LevelManagerBase::ClampLevelIndex(int levelIndex) {
    if (levelIndex < 0) levelIndex = 0;
    LastOpenedLevelIndex(std::max(levelIndex, LastOpenedLevelIndex()));
    if (levelIndex - _levelsConfig->TutorialCount() < _levelsConfig->MainCount()) return levelIndex;
    return _levelsConfig->TutorialCount();
}

}  // namespace flow

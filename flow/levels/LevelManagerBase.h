#pragma once
// Base of the index-based level managers: owns the saved level index and its arithmetic.
//
// Saved data (ints through persistence::SaveManager):
//   "LevelIndexSaveKey"     the index of the level to play (default 0), cached after first read
//   "LastOpenedLevelIndex"  the highest index reached before wrapping (default 0), not cached
// A saved value the game cannot use is repaired when read (persistence/RepairedLoads.h): the level
// index into 0..T+M-1 (with the configuration known, else 0 or more), the highest index into 0 or
// more, an entry of another type to 0.
//
// Advancing past the last main level returns to the first main level (index T), never to the
// tutorial; LastOpenedLevelIndex keeps the highest value ever reached, T + M included.
// Init() must run before anything else (GameContext::Init does it). Main thread only.
#include <optional>

#include "framework/events/Signal.h"
#include "flow/levels/ILevelManager.h"
#include "flow/levels/LevelsConfig.h"
#include "gameplay/session/LevelBase.h"
#include "platform/core/Component.h"

namespace flow {

class LevelManagerBase : public platform::Component, public ILevelManager {
public:
    static constexpr const char* LevelIndexSaveKey = "LevelIndexSaveKey";
    static constexpr const char* LastOpenedLevelIndexKey = "LastOpenedLevelIndex";

    // Raised with the new value whenever LevelIndex is assigned (before it is saved).
    framework::Signal<int> LevelIndexChanged;

    // Reads LevelsConfig::Instance() (throws the configuration lookup's error when missing). The
    // index operations that need the configuration throw std::logic_error before Init.
    void Init();
    // The same with a given configuration (not owned; must outlive the manager).
    void Init(LevelsConfig* config);

    int LevelIndex();
    void LevelIndex(int value);
    int LastOpenedLevelIndex() const;
    void LastOpenedLevelIndex(int value);
    bool IsTutorialLevel();

    gameplay::LevelBase* CurrentLevel() const { return _currentLevel.Get(); }
    // The level handle even while its destruction is pending (the loading operations use it).
    const platform::Ref<gameplay::LevelBase>& CurrentLevelRef() const { return _currentLevel; }
    void CurrentLevel(gameplay::LevelBase* level) { _currentLevel = level; }
    LevelsConfig* Config() const { return _levelsConfig; }

    void LoadLevel(int levelIndex) override = 0;
    void RestartLevel() { LoadLevel(LevelIndex()); }
    // Both save LastOpenedLevelIndex and LevelIndex in one commit (persistence::SaveScope).
    void UnlockNextLevel() override;
    void LoadNextLevel();
    void LoadPreviousLevel();

    // The level data of an index (LevelsConfig::GetLevelData; negative throws std::range_error).
    LevelDataBase* GetLevelData(int levelIndex) const;

private:
    int ClampLevelIndex(int levelIndex);

    LevelsConfig* _levelsConfig = nullptr;
    std::optional<int> _levelIndex;
    platform::Ref<gameplay::LevelBase> _currentLevel;
};

}  // namespace flow

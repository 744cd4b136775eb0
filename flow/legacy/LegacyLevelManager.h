#pragma once
// The legacy flow's level manager: almost all state is static (one per application). It runs
// the Generators of the manager created last over the level data.
//
// Saved data (ints through persistence::SaveManager):
//   "LevelIndex"      the level to play, wrapped into the main list (cached after first read)
//   "RealLevelIndex"  levels opened so far, never wrapped (LastOpenedLevelIndex, not cached)
//
// CurrentLevelIndex is the running number of the level in play; it differs from
// LastOpenedLevelIndex while a player revisits older levels (LoadPreviewLevel / LoadNextLevel),
// which never touch the saved keys. While a manager is enabled the tracked variable
// "Level Passed" follows LevelIndex. Main thread only.
#include <optional>
#include <vector>

#include "framework/events/Signal.h"
#include "flow/levels/LevelsConfig.h"
#include "gameplay/session/LevelBase.h"
#include "platform/core/Component.h"

namespace flow {

class LevelGeneratorBase;

class LegacyLevelManager : public platform::Component {
public:
    static constexpr const char* PASSED_LEVELS_KEY = "Level Passed";
    static constexpr const char* LevelIndexKey = "LevelIndex";
    static constexpr const char* RealLevelIndexKey = "RealLevelIndex";

    static inline framework::Signal<> LevelLoaded;          // after the generators ran, before CurrentLevelData changes
    static inline framework::Signal<int> LevelIndexChanged; // with the new value on every LevelIndex write

    std::vector<platform::Ref<LevelGeneratorBase>> Generators;

    static int LevelIndex();
    static void LevelIndex(int value);
    static int LastOpenedLevelIndex();
    static void LastOpenedLevelIndex(int value);
    static LevelsConfig* Config();
    // Replaces the configuration (tools and tests); null returns to LevelsConfig::Instance().
    static void SetConfig(LevelsConfig* config);
    static LevelDataBase* CurrentLevelData() { return _currentLevelData; }
    static int CurrentLevelIndex() { return _currentLevelIndex; }

    static LevelDataBase* LastLevelPrefab() { return DataOf(LevelIndex()); }
    // The level data of n - 1 / n + 1; a negative index throws std::range_error.
    static LevelDataBase* PreviewLevelPrefab(int levelIndex) { return DataOf(levelIndex - 1); }
    static LevelDataBase* NextLevelPrefab(int levelIndex) { return DataOf(levelIndex + 1); }

    static void LoadPreviewLevel();
    static void LoadNextLevel();
    static void Generate(LevelDataBase* level);
    static void NextLevel();
    static void UnlockNextLevel();
    static void Restart();
    static bool IsTutorialLevelIndex(int index);

    void DestroyLevels();
    void SetLevel(gameplay::LevelBase* level) { _levelBase = level; }

    // Forgets the static state (start-up values), for tests of a fresh application run.
    static void ResetStatics();

    void Awake() override { _instance = this; }
    // While enabled the tracked variable "Level Passed" follows LevelIndex (VariableTracker).
    void OnEnable() override;
    void OnDisable() override;
    void VisitFields(platform::FieldVisitor& v) override;

private:
    static LevelDataBase* DataOf(int levelIndex) { return Config()->GetLevelData(levelIndex); }

    static inline platform::Ref<LegacyLevelManager> _instance;
    static inline bool _isFirstInit = true;
    static inline std::optional<int> _levelIndex;
    static inline LevelDataBase* _currentLevelData = nullptr;
    static inline int _currentLevelIndex = 0;
    static inline LevelsConfig* _config = nullptr;
    platform::Ref<gameplay::LevelBase> _levelBase;
};

}  // namespace flow

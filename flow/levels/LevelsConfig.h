#pragma once
// The levels configuration (Configs/LevelsConfig.json): the scenes start-up loads and the level
// lists. Index i plays Tutorial[i] while i < T (the tutorial count), else Main[(i - T) mod M].
//
//     { "GameSceneName": "Game", "UIScene": "UI",
//       "Tutorial": [ { "$type": "ResourceNameLevelData", "PrefabName": "TestLevel" } ],
//       "Main":     [ { "$type": "ResourceNameLevelData", "PrefabName": "TestLevel" } ] }
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "flow/levels/LevelDataBase.h"
#include "framework/config/ObjectConfig.h"

namespace flow {

class LevelsConfig : public framework::ObjectConfig<LevelsConfig> {
public:
    std::string GameSceneName;  // the game scene (loaded additively at start-up)
    std::string UIScene;        // the UI scene (loaded additively before the game scene)
    std::vector<std::unique_ptr<LevelDataBase>> Tutorial;  // played once, from index 0
    std::vector<std::unique_ptr<LevelDataBase>> Main;      // at least one; repeats for ever

    int TutorialCount() const { return static_cast<int>(Tutorial.size()); }
    int MainCount() const { return static_cast<int>(Main.size()); }
    // The highest index a saved level index may hold: the last main level (0 without levels).
    int LastLevelIndex() const { return std::max(0, TutorialCount() + MainCount() - 1); }
    // The index a saved level index is repaired to: a negative one to 0, one past the last main
    // level to the index of the main level it plays (T + (i - T) mod M), so the same level loads
    // and advancing from it cannot overflow.
    int SoundLevelIndex(int levelIndex) const;

    // The position in Main of level index `levelIndex` (>= T): computed in single precision as
    // i - T - floor((i - T) / M) * M, clamped to [0, M] and truncated.
    int MainPosition(int levelIndex) const;
    // The level data of an index; a negative index throws std::range_error (an arithmetic
    // error), an empty Main list throws std::logic_error naming the configuration.
    LevelDataBase* GetLevelData(int levelIndex) const;

    void VisitFields(platform::FieldVisitor& v) override;
};

// The level index saved under `key` (0 when absent), repaired with a warning to
// config->SoundLevelIndex when the game cannot use it (without a configuration only a negative
// index or an entry of another type is repaired, to 0).
int LoadLevelIndex(const char* key, const LevelsConfig* config);

}  // namespace flow

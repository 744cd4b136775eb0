/*
 * Maps an ever-growing level index onto the finite level lists and repairs saved indices by the
 * same mapping. GetLevelData and SoundLevelIndex share MainPosition, so a repaired index plays the
 * level the saved one would have played.
 */
#include "flow/levels/LevelsConfig.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>

#include "persistence/RepairedLoads.h"

#include "platform/reflect/FieldVisitor.h"

namespace flow {

int LevelsConfig::MainPosition(int levelIndex) const {
    // Single precision on purpose: saved progress maps onto the same main level as it always has.
    const float count = static_cast<float>(MainCount());
    const float offset = static_cast<float>(levelIndex - TutorialCount());
    // With 2 tutorial and 3 main levels, index 9 has offset 7, and 7 - floor(7 / 3) * 3 = 1
    // selects Main[1].
    float position = offset - std::floor(offset / count) * count;
    // Large offsets are rounded in single precision, so the remainder can leave the range; callers
    // still cap the result at M - 1.
    position = std::clamp(position, 0.0f, count);
    return static_cast<int>(position);
}

int LevelsConfig::SoundLevelIndex(int levelIndex) const {
    if (levelIndex < 0) return 0;
    // An empty Main must return here, since MainPosition would divide by zero. Otherwise index 9
    // in a 2 + 3 configuration becomes 2 + 1 = 3.
    if (levelIndex <= LastLevelIndex() || Main.empty()) return levelIndex;
    return TutorialCount() + std::min(MainPosition(levelIndex), MainCount() - 1);
}

int LoadLevelIndex(const char* key, const LevelsConfig* config) {
    if (!config) return persistence::LoadIntWithin(key, 0, 0, std::numeric_limits<int32_t>::max());
    return persistence::LoadIntRepaired(
        key, 0, [config](int32_t index) { return config->SoundLevelIndex(index); },
        "a level index within 0.." + std::to_string(config->LastLevelIndex()));
}

LevelDataBase* LevelsConfig::GetLevelData(int levelIndex) const {
    if (levelIndex < 0) throw std::range_error("level index " + std::to_string(levelIndex) + " is negative");
    if (levelIndex < TutorialCount()) return Tutorial[static_cast<size_t>(levelIndex)].get();
    if (Main.empty()) throw std::logic_error("LevelsConfig: the Main level list is empty");
    // The clamp admits M itself; keep the look-up inside the list.
    const int position = std::min(MainPosition(levelIndex), MainCount() - 1);
    return Main[static_cast<size_t>(position)].get();
}

void LevelsConfig::VisitFields(platform::FieldVisitor& v) {
    v.Field("GameSceneName", GameSceneName);
    v.Field("UIScene", UIScene);
    v.Field("Tutorial", Tutorial);
    v.Field("Main", Main);
}

SQUAD_CONFIG(LevelsConfig);

}  // namespace flow

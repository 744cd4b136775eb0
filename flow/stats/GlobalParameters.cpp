#include "flow/stats/GlobalParameters.h"

#include <cstdint>
#include <limits>

#include "persistence/NumberText.h"
#include "persistence/RepairedLoads.h"
#include "persistence/SaveManager.h"

namespace flow {

using persistence::SaveManager;

namespace {
std::function<int()>& CurrentLevelIndexSource() {
    static std::function<int()> source;
    return source;
}
}  // namespace

void GlobalParameters::SetCurrentLevelIndexSource(std::function<int()> source) { CurrentLevelIndexSource() = std::move(source); }

namespace {
unsigned& SkinWrites() {
    static unsigned writes = 0;
    return writes;
}
}  // namespace

int GlobalParameters::SkinID() { return SaveManager::Load(SkinIdKey, int32_t(0)); }
void GlobalParameters::SkinID(int value) {
    SaveManager::Save(SkinIdKey, int32_t(value));
    ++SkinWrites();
}
unsigned GlobalParameters::SkinRevision() { return SkinWrites(); }

// A text that is no whole number from 1 on is repaired (persistence/RepairedLoads.h).
double GlobalParameters::DoubleLevelNumber() {
    return persistence::LoadWholeNumberText(LevelNumberKey, 1, 1, std::numeric_limits<int32_t>::max());
}
// Text with a decimal point (see persistence/NumberText.h).
void GlobalParameters::DoubleLevelNumber(double value) { SaveManager::Save(LevelNumberKey, persistence::FormatDouble(value)); }

std::string GlobalParameters::AttemptCountKeyNow() {
    // Read at every access: reading and writing around an index change touch two keys.
    return "ATTEMPT_COUNT_" + std::to_string(CurrentLevelIndexSource() ? CurrentLevelIndexSource()() : 0);
}

int GlobalParameters::AttemptCount() { return SaveManager::Load(AttemptCountKeyNow(), int32_t(0)); }
void GlobalParameters::AttemptCount(int value) { SaveManager::Save(AttemptCountKeyNow(), int32_t(value)); }

}  // namespace flow

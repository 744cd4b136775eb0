#include "flow/stats/PlayerStats.h"

#include <cstdint>
#include <limits>

#include "persistence/NumberText.h"
#include "persistence/RepairedLoads.h"
#include "persistence/SaveManager.h"

namespace flow {

namespace {
// A text that is no whole number from 0 on is repaired (persistence/RepairedLoads.h).
double Read(const char* key) {
    return persistence::LoadWholeNumberText(key, 0, 0, std::numeric_limits<int32_t>::max());
}
// Written with a decimal point whatever the device's locale (see persistence/NumberText.h).
void Write(const char* key, double value) {
    persistence::SaveManager::Save(key, persistence::FormatDouble(value));
}
}  // namespace

double PlayerStats::PlaysCount() { return Read(PlaysCountKey); }
void PlayerStats::PlaysCount(double value) { Write(PlaysCountKey, value); }
double PlayerStats::WinsCount() { return Read(WinsCountKey); }
void PlayerStats::WinsCount(double value) { Write(WinsCountKey, value); }

}  // namespace flow

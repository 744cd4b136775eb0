#include "flow/stats/PlayerStats.h"

#include "persistence/NumberText.h"
#include "persistence/SaveManager.h"

namespace flow {

namespace {
double Read(const char* key) { return persistence::ParseDouble(persistence::SaveManager::Load(key, "0")); }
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

#pragma once
// What the runtimes read from the running game for their overlay and report.
namespace app {

// Units of the current level's squad still alive; -1 when no level is being played.
int UnitsAlive();
// The level index kept by the level manager; -1 when none has been saved.
int SavedLevelIndex();
void SaveLevelIndex(int index);

}  // namespace app

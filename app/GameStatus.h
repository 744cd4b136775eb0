#pragma once
// What the runtimes read from the running game for their overlay and report.
#include <string>
#include <utility>
#include <vector>

#include "platform/math/Quat.h"
#include "platform/math/Vector.h"

namespace app {

// Units of the current level's squad still alive; -1 when no level is being played.
int UnitsAlive();
// The level index kept by the level manager; -1 when none has been saved.
int SavedLevelIndex();
// Starts the game at a level (--level): stores its index and the level number the player is shown
// for it, so the HUD reads "Level 5" on the fifth level of the list even on a fresh save.
void StartAtLevel(int index);
// Coins the player holds (the "Coins" currency).
int Coins();
// The shop's stored levels and unlocks, the selected skin and the squad's walking speed now.
std::vector<std::pair<std::string, double>> ShopState();
// The squad's centre in the current level; false when no level is being played.
bool SquadPosition(platform::Vec3& position);

// The level being played: the index the game context's level manager plays (which is the saved
// index, or 0 before anything was saved) and the level object's name; -1 and empty before the
// first level is up.
struct LevelInPlay {
    int index = -1;
    std::string name;
};
LevelInPlay CurrentLevelInPlay();

// Where a saveable entity's node stands, relative to its parent (what its SaveableTransform saves).
struct EntityPlacement {
    std::string id;
    std::string node;  // the node's path in its scene
    platform::Vec3 localPosition;
    platform::Quat localRotation;
    platform::Vec3 localScale;
};
// Every saveable entity in the loaded scenes, in the order a SaveNode visits them.
std::vector<EntityPlacement> SaveableEntityPlacements();

}  // namespace app

/*
 * Moves a saved level up by one and hands it to the subclass; the level is read from the save
 * store each time.
 */
#include "meta/upgrades/UpgradeBehavior.h"

#include "persistence/SaveManager.h"

namespace meta {

int32_t UpgradeBehavior::Level() const { return persistence::SaveManager::Load<int32_t>(Key(), 0); }

void UpgradeBehavior::Level(int32_t value) { persistence::SaveManager::Save<int32_t>(Key(), value); }

void UpgradeBehavior::Upgrade() {
    UpgradeInternal();
    if (_upgradeAction) _upgradeAction();
}

void UpgradeBehavior::UpgradeInternal() {
    int32_t next = Level() + 1;
    // Saved before it is applied, so SetLevelInternal already reads the new value from Level().
    Level(next);
    SetLevelInternal(next);
}

void UpgradeBehavior::Init() { SetLevelInternal(Level()); }

}  // namespace meta

/*
 * Registers a callback with the debug overlay that reads the squad count and the level in play
 * afresh whenever it is called.
 */
#include "app/GameOverlayInfo.h"

#include "app/GameStatus.h"
#include "app/window/DebugOverlay.h"

namespace app {

void InstallGameOverlayInfo() {
    window::SetOverlayInfoSource([] {
        window::OverlayInfo info;
        info.unitsAlive = UnitsAlive();
        LevelInPlay level = CurrentLevelInPlay();
        info.levelIndex = level.index;
        info.levelName = level.name;
        return info;
    });
}

}  // namespace app

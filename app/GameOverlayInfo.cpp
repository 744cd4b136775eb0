#include "app/GameOverlayInfo.h"

#include "app/GameStatus.h"
#include "app/window/DebugOverlay.h"

namespace app {

void InstallGameOverlayInfo() {
    window::SetOverlayInfoSource([] {
        window::OverlayInfo info;
        info.unitsAlive = UnitsAlive();
        info.levelIndex = SavedLevelIndex();
        return info;
    });
}

}  // namespace app

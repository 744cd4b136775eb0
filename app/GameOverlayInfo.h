#pragma once
// Feeds the window's debug overlay from the running game: the units of the current level's squad
// still alive and the saved level index.
namespace app {

void InstallGameOverlayInfo();

}  // namespace app

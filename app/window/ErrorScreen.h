#pragma once
// The screen shown instead of the game when a level cannot load (framework::LoadFailure): the
// whole window in one dark colour with a title and the failure's message, which names the file and
// the path inside it that are wrong. Drawn with ImGui calls inside the UI drawing's frame.
#include <string>

namespace app::window {

void DrawErrorScreen(const std::string& message);
// The errors of a changed content file that cannot be reloaded (--watch), drawn over the top of
// the running game, which stays visible below it; the reload happens once the file is mended.
void DrawReloadErrorOverlay(const std::string& message);
// DrawErrorScreen with framework::LoadFailure's message; draws nothing when there is none.
void DrawLoadFailureScreen();

}  // namespace app::window

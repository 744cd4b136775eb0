#pragma once
#include "app/Options.h"

namespace app {

// Runs the game without a window on a manual clock at a fixed frame time, with scripted input;
// writes the report when asked. Returns the process exit code.
int RunHeadless(const Options& options);

}  // namespace app

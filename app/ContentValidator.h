#pragma once
// Loads every content file below a folder the way the game would and collects every error, each
// naming its file and the JSON path inside it. Nothing is activated: no component runs.
// Beyond what loading checks: walkable geometry the navigation mesh cannot be built from
// (platform/nav/NavGeometryCheck.h), and levels of LevelsConfig that do not load or cannot be
// played (flow/levels/LevelContentCheck.h), in the words the game logs when it meets them.
#include <string>
#include <vector>

namespace app {

struct ContentCheckResult {
    int filesChecked = 0;
    std::vector<std::string> errors;
};

ContentCheckResult ValidateContent(const std::string& contentRoot);

// The same checks for one file below the content root (a full path), inside the current engine
// and with its asset cache as it is (the hot reload checks a changed file this way before it
// reloads anything). Empty when the file is sound.
std::vector<std::string> CheckContentFile(const std::string& contentRoot, const std::string& file);

// --validate-content: prints every error and a summary; returns the exit code (1 if any error).
int RunContentValidation(const std::string& contentRoot);

}  // namespace app

#pragma once
// Command-line options of the game executable.
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace app {

struct Options {
    bool headless = false;
    bool validateContent = false;
    bool help = false;
    int frames = 600;                 // headless: frames to run
    float frameTime = 1.0f / 60.0f;   // headless: seconds per frame (manual clock)
    int width = 0, height = 0;        // 0: 540 x 960 window, 1080 x 1920 headless
    std::string saveDir;              // store and save files
    std::string contentDir;           // another content folder
    std::optional<int> level;         // saved level index written before start-up
    std::string reportPath;
    std::string inputPath;            // scripted input
    std::string screenshotPath;
    int screenshotFrame = -1;
    std::string now;                  // headless: the device clock's moment (see ParseClockMoment)
    std::string scene;                // start scene instead of the boot scene (tests, demos)
    bool watch = false;               // window: reload changed content while playing (never headless)
    std::string writeSchemasDir;      // --write-schemas: write the content schemas there and exit
};

class OptionsError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Throws OptionsError naming the bad option.
Options ParseOptions(const std::vector<std::string>& args);
const char* UsageText();

}  // namespace app

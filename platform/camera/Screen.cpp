/*
 * Reads and writes the screen size held in the current engine's settings; only the two getters
 * fall back to the defaults without an engine.
 */
#include "platform/camera/Screen.h"

#include <stdexcept>
#include <string>

#include "platform/core/Engine.h"

namespace platform {

int Screen::Width() { return Engine::HasCurrent() ? Engine::Current().Settings().screenWidth : kDefaultWidth; }
int Screen::Height() { return Engine::HasCurrent() ? Engine::Current().Settings().screenHeight : kDefaultHeight; }

void Screen::SetSize(int width, int height) {
    // Checked before the settings are touched, so a rejected size changes neither value.
    if (width < 1 || height < 1)
        throw std::invalid_argument("Screen size must be positive, got " + std::to_string(width) + "x" +
                                    std::to_string(height));
    EngineSettings& settings = Engine::Current().Settings();
    settings.screenWidth = width;
    settings.screenHeight = height;
}

}  // namespace platform

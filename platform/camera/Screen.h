#pragma once
// The size of the screen (the window's drawable area, or the headless target) in pixels.
//
// Screen coordinates, used by cameras and by the input's pointer position alike: pixels with the
// origin at the bottom-left corner, x to the right and y up; (Width, Height) is the top-right
// corner. Windowing systems report y down from the top: FromWindow converts (EventInputSource
// does so for window events).
// The size is the current engine's (EngineSettings::screenWidth, screenHeight); the default, also
// read when no engine is current, is a 1080 x 1920 portrait phone screen.
#include "platform/core/EngineSettings.h"
#include "platform/math/Vector.h"

namespace platform {

class Screen {
public:
    static constexpr int kDefaultWidth = EngineSettings::kDefaultScreenWidth;
    static constexpr int kDefaultHeight = EngineSettings::kDefaultScreenHeight;

    static int Width();
    static int Height();
    static Vec2 Size() { return {static_cast<float>(Width()), static_cast<float>(Height())}; }
    // Sets the current engine's size. Throws std::invalid_argument "Screen size must be positive,
    // got WxH" for a size below 1.
    static void SetSize(int width, int height);
    static void ResetSize() { SetSize(kDefaultWidth, kDefaultHeight); }

    // A window position (pixels, y down from the top) as a screen position (y up from the bottom).
    static Vec2 FromWindow(Vec2 window) { return {window.x, static_cast<float>(Height()) - window.y}; }
};

}  // namespace platform

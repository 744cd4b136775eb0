#pragma once
// Plays the game in a desktop window: SDL2 + OpenGL 3.3, portrait 540 x 960 by default
// (--size WxH), resizable, the Screen following the drawable size. The engine runs on the real
// clock; the frame limiter follows Application::TargetFrameRate(). The mouse (or the first touch,
// which SDL reports as the mouse) is the primary pointer; keys go to the game (W and L are its
// debug keys); Escape or closing the window quits; F1 shows the debug overlay. Sound plays on the
// audio device. In the web build the browser runs the frames: RunWindow starts the game, hands
// one frame per animation frame to the page's main loop and returns.
#include "app/Options.h"

namespace app {

// Returns the process exit code: 0 after a normal quit, 1 when the window or GL context cannot
// open or the game stops on an error.
int RunWindow(const Options& options);

}  // namespace app

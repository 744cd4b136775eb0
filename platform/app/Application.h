#pragma once
// Application services of the running game: the target frame rate the window's frame limiter
// follows, the version text of the build, opening an address in the browser, quitting and the
// local clock. The state (frame rate, quit request and handler, launcher, clock) is the current
// engine's; without one, reads give the defaults and the real launcher and clock. Main thread only.
#include <cstdint>
#include <functional>
#include <string_view>

#include "platform/app/Clock.h"
#include "platform/app/UrlOpener.h"

namespace platform {

class Application {
public:
    static constexpr int kDefaultTargetFrameRate = 60;

    // Frames per second the frame limiter aims for; 0 or less means no limit.
    static int TargetFrameRate();
    static void SetTargetFrameRate(int framesPerSecond);

    // The version of this build ("0.1.0"), from the project version.
    static std::string_view Version();

    // Opens an http or https address in the system's browser (see UrlOpener). False when refused
    // or when the opener could not start; either is logged.
    static bool OpenURL(std::string_view address);
    // Not owned; nullptr restores the real launcher.
    static void SetLauncher(IProcessLauncher* launcher);

    // Asks the runtime to end after the current frame: sets the flag it reads and calls the
    // quit handler, if one is set.
    static void Quit();
    static bool IsQuitRequested();
    static void SetQuitHandler(std::function<void()> handler);

    // Current local time in date-time ticks (see Clock.h).
    static int64_t LocalNowTicks();
    // Not owned; nullptr restores the system clock.
    static void SetClock(const IClock* clock);

    // The current engine's state back to the defaults: frame rate, no quit request or handler,
    // the real launcher and clock. A fresh engine starts that way.
    static void ResetForTests();
};

}  // namespace platform

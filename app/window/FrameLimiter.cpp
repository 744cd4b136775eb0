#include "app/window/FrameLimiter.h"

#include <SDL.h>

#include "platform/app/Application.h"

namespace app::window {

FrameLimiter::FrameLimiter() : frequency_(SDL_GetPerformanceFrequency()), last_(SDL_GetPerformanceCounter()) {}

double FrameLimiter::EndFrame() {
#ifdef __EMSCRIPTEN__
    // The browser calls each frame at its own pace (once per display refresh); waiting here
    // would only block the page.
    constexpr int rate = 0;
#else
    int rate = platform::Application::TargetFrameRate();
#endif
    auto elapsed = [&] { return double(SDL_GetPerformanceCounter() - last_) / double(frequency_); };
    if (rate > 0) {
        double period = 1.0 / rate;
        // Sleep most of the rest, then spin the last bit: sleeps are coarse.
        for (double left = period - elapsed(); left > 0; left = period - elapsed()) {
            if (left > 0.002) SDL_Delay(Uint32((left - 0.001) * 1000));
        }
    }
    uint64_t now = SDL_GetPerformanceCounter();
    double dt = double(now - last_) / double(frequency_);
    last_ = now;
    return dt;
}

}  // namespace app::window

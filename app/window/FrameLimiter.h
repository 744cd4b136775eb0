#pragma once
// Paces the window's frames to platform::Application::TargetFrameRate() (read every frame, so a
// change applies at once; 0 or less: no limit) and measures the real time between frames. In the
// web build the browser paces the frames: it only measures.
#include <cstdint>

namespace app::window {

class FrameLimiter {
public:
    FrameLimiter();
    // Waits until the frame's time at the target rate is over, then returns the real seconds
    // since the previous call (the first call: since construction).
    double EndFrame();

private:
    uint64_t frequency_;
    uint64_t last_;
};

}  // namespace app::window

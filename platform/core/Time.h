#pragma once
// Frame time of the running engine. Game time follows the time scale; unscaled and real time do
// not. Under a manual clock (tests, headless runs) "real" time is the sum of the frame times given
// to Engine::Step, so runs are deterministic.
#include <cstdint>

namespace platform {

struct TimeState {
    float deltaTime = 0;             // game seconds of this frame (scaled)
    float unscaledDeltaTime = 0;     // seconds of this frame, before the time scale
    float timeScale = 1;             // 0 stops game time, game-time waits and physics steps
    float fixedDeltaTime = 0.02f;    // seconds of one physics step
    float maximumDeltaTime = 1.0f / 3.0f;  // a longer frame is treated as this long
    double time = 0;                 // game seconds since start
    double unscaledTime = 0;         // seconds since start, unscaled
    double fixedTime = 0;            // game seconds simulated by physics steps
    double realtimeSinceStartup = 0;
    int64_t frameCount = 0;
    bool inFixedStep = false;
    double fixedAccumulator = 0;
};

class Time {
public:
    static constexpr int kMaxStepsPerFrame = 17;  // 1/3 s of 0.02 s steps
    static float DeltaTime();          // inside FixedUpdate this is the fixed step
    static float UnscaledDeltaTime();
    static float FixedDeltaTime();
    static float TimeScale();
    static void SetTimeScale(float scale);
    static double GameTime();
    static double UnscaledTime();
    static double Realtime();
    static int64_t FrameCount();
    static const TimeState& State();
};

}  // namespace platform

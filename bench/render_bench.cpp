// One frame of the game as the window draws it, at the window's 540 x 960: the engine's frame of
// a main level (the squad walking past saws, gates, lasers and spiked cubes), then the scene
// (sun shadow map, sky, lit meshes, particles and beams) and the HUD drawn into a framebuffer
// multisampled as the window's would be on this driver, finished on the GL driver. The driver is the software rasteriser of this machine,
// given two threads (LP_NUM_THREADS=2), as on a two-core device. Goal: within 16.6 ms.
//
// Baseline: the same frame with the sun's shadows off; the difference is what shadows cost. And
// the frame with the camera's depth texture (soft particles) off: what keeping the depth costs.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include <sys/resource.h>
#include <unistd.h>

#include "app/EngineSetup.h"
#include "app/GameStatus.h"
#include "app/Options.h"
#include "app/render/DriverProfile.h"
#include "app/render/Gl.h"
#include "app/render/OffscreenTarget.h"
#include "app/window/FramePainter.h"
#include "app/window/GlWindow.h"
#include "platform/camera/Camera.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/ScriptedInputSource.h"
#include "platform/render/RenderSettings.h"
#include "platform/ui/UiInput.h"

namespace {

constexpr int kWidth = 540, kHeight = 960;
constexpr float kFrame = 1.0f / 60.0f;

// The first start's pointer: the squad walks under the terms-of-use popup, which stays open.
const char* const kFirstStart = "60 down 270 700\n";
// A player's frame: the terms accepted, the day's reward collected, the start popup tapped away,
// then the pointer held: only the HUD over the level.
const char* const kPlaying =
    "10 click Canvas/Screen/Popups/LicensePopup/Content/AcceptButton\n"
    "40 click Canvas/Screen/Popups/StickyFactorPopup/Content/CollectButton\n"
    "70 click Canvas/Screen/Popups/StickyFactorPopup/Content/CollectButton\n"
    "95 down 270 150\n97 up 270 150\n100 down 270 700\n";

double ProcessCpuMs() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto ms = [](const timeval& t) { return double(t.tv_sec) * 1e3 + double(t.tv_usec) / 1e3; };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

void WindowFrame(benchmark::State& state, bool shadows, bool sceneDepth = true, const char* input = kFirstStart) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("LP_NUM_THREADS", "2", 1);
    std::string error;
    app::window::GlWindow window;
    if (!window.Open("render bench", 64, 64, false, error)) {
        state.SkipWithError(("no GL context: " + error).c_str());
        return;
    }
    app::render::OffscreenTarget target;
    app::window::FramePainter painter;
    if (!target.Create(kWidth, kHeight, app::render::DriverProfile::OfCurrentContext().windowSamples) || !painter.Init(error)) {
        state.SkipWithError(("no renderer: " + error).c_str());
        return;
    }
    std::filesystem::path saves = std::filesystem::temp_directory_path() / ("squad-render-bench-" + std::to_string(getpid()));
    app::Options options;
    options.saveDir = saves.string();
    options.level = 5;  // the last main level: every kind of trap
    options.width = kWidth;
    options.height = kHeight;
    {
        platform::LogCapture quiet;
        platform::Engine engine(app::MakeEngineSettings(options, kWidth, kHeight, platform::AudioOutput::Headless));
        app::StartAtLevel(*options.level);
        auto script = std::make_unique<platform::ScriptedInputSource>(input);
        script->SetClickHandler([](const std::string& path) { platform::UiInput::ClickPath(path); });
        app::AddEngineSystems(engine, std::move(script));
        app::StartGame(options);
        engine.StepFrames(150, kFrame);  // loaded, the squad on its way
        platform::RenderSettings::Current().lighting.shadows = shadows;
        if (platform::Camera* camera = platform::Camera::Main(); camera && !sceneDepth) camera->depthTexture = false;
        double cpuBefore = ProcessCpuMs();
        for (auto _ : state) {
            engine.Step(kFrame);
            target.Bind();
            painter.Paint(kWidth, kHeight, kFrame);
            glFinish();
        }
        // The work of every thread, the engine's and the rasteriser's: what two cores must share
        // each frame (the wall time also shows how well it was shared).
        state.counters["cpu_ms_all_threads"] = benchmark::Counter((ProcessCpuMs() - cpuBefore) / double(state.iterations()));
        platform::RenderSettings::Current().lighting.shadows = true;
    }
    std::filesystem::remove_all(saves);
}

void BM_WindowFrame540x960Shadows(benchmark::State& state) { WindowFrame(state, true); }
void BM_Baseline_WindowFrame540x960NoShadows(benchmark::State& state) { WindowFrame(state, false); }
void BM_Baseline_WindowFrame540x960NoSceneDepth(benchmark::State& state) { WindowFrame(state, true, false); }
void BM_WindowFramePlaying540x960Shadows(benchmark::State& state) { WindowFrame(state, true, true, kPlaying); }

BENCHMARK(BM_WindowFrame540x960Shadows)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Baseline_WindowFrame540x960NoShadows)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Baseline_WindowFrame540x960NoSceneDepth)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WindowFramePlaying540x960Shadows)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

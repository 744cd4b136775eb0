#include "app/window/WindowRuntime.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>

#include <SDL.h>

#include "app/EngineSetup.h"
#include "app/GameStatus.h"
#include "app/RunReport.h"
#include "app/window/DebugOverlay.h"
#include "app/window/ErrorScreen.h"
#include "app/window/FrameLimiter.h"
#include "app/window/FramePainter.h"
#include "app/window/GlWindow.h"
#include "app/window/HotReload.h"
#include "app/window/KeyMap.h"
#include "framework/diagnostics/LoadFailure.h"
#include "platform/app/Application.h"
#include "platform/camera/Screen.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/EventInputSource.h"
#include "platform/resources/Resources.h"

namespace app {

namespace {

constexpr int kDefaultWidth = 540;
constexpr int kDefaultHeight = 960;
// A longer real frame (a stall, a dragged window) counts as this long, so the game does not jump.
constexpr double kLongestFrame = 0.1;

struct Pointer {
    float scaleX = 1, scaleY = 1;  // drawable pixels per window point
};

int MouseButton(Uint8 sdlButton) {
    switch (sdlButton) {
        case SDL_BUTTON_LEFT: return 0;
        case SDL_BUTTON_RIGHT: return 1;
        case SDL_BUTTON_MIDDLE: return 2;
        default: return -1;
    }
}

}  // namespace

int RunWindow(const Options& options) {
    using namespace platform;
    int width = options.width > 0 ? options.width : kDefaultWidth;
    int height = options.height > 0 ? options.height : kDefaultHeight;

    window::GlWindow glWindow;
    std::string error;
    if (!glWindow.Open("Squad Run", width, height, true, error)) {
        std::fprintf(stderr, "squad-run: cannot open the game window: %s\n", error.c_str());
        return 1;
    }
    // Without a display SDL falls back to a driver that shows nothing: the game would run unseen
    // until killed. Unless such a driver was asked for by name, say so and stop.
    const char* driver = SDL_GetCurrentVideoDriver();
    const std::string driverName = driver ? driver : "";
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    if ((driverName == "offscreen" || driverName == "dummy") && !(asked && driverName == asked)) {
        std::fprintf(stderr,
                     "squad-run: no display to show the game window on (SDL video driver \"%s\"); set DISPLAY or "
                     "WAYLAND_DISPLAY, or run --headless (scripts/play does that without a display)\n",
                     driverName.c_str());
        return 1;
    }
    // Vertical sync where the driver has it; without it the frame limiter alone paces the frames.
    if (SDL_GL_SetSwapInterval(1) != 0)
        std::fprintf(stderr, "squad-run: no vertical sync here; the frame limiter paces the frames\n");
    // Fingers drive the primary pointer themselves: no mouse events made up from touches.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    window::FramePainter painter;
    if (!painter.Init(error)) {
        std::fprintf(stderr, "squad-run: cannot start the renderer: %s\n", error.c_str());
        return 1;
    }

    Engine engine(MakeEngineSettings(options, width, height, AudioOutput::Device));
    if (options.level) StartAtLevel(*options.level);
    Pointer pointer;
    auto followDrawable = [&] {
        int dw = 0, dh = 0, ww = 0, wh = 0;
        glWindow.DrawableSize(dw, dh);
        glWindow.WindowSize(ww, wh);
        if (dw < 1 || dh < 1) return;  // minimised
        Screen::SetSize(dw, dh);
        pointer.scaleX = ww > 0 ? float(dw) / float(ww) : 1.0f;
        pointer.scaleY = wh > 0 ? float(dh) / float(wh) : 1.0f;
    };
    followDrawable();

    auto eventSource = std::make_unique<EventInputSource>();
    EventInputSource* events = eventSource.get();
    window::DebugOverlay overlay;
    int code = 0;
    framework::LoadFailure::Clear();
    // With --report the window keeps the same record as a headless run, rewritten every half
    // second and at the end, so a watcher can follow the game while it runs.
    const bool reporting = !options.reportPath.empty();
    RunReport report(reporting);
    report.SetSavedLevelIndexReader(&SavedLevelIndex);
    report.SetUnitsAliveReader(&UnitsAlive);
    report.SetCoinsReader(&Coins);
    report.SetSquadPositionReader(&SquadPosition);
    report.SetEntityPlacementsReader(&SaveableEntityPlacements);
    report.SetLevelInPlayReader(&CurrentLevelInPlay);
    auto writeReport = [&] {
        if (!reporting) return;
        try {
            report.WriteTo(options.reportPath);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "squad-run: %s\n", e.what());
        }
    };
    int64_t frames = 0;
    SDL_FingerID primaryFinger = 0;
    bool fingerDown = false;
    {
        AddEngineSystems(engine, std::move(eventSource));
        window::FrameLimiter limiter;
        try {
            StartGame(options);
            std::unique_ptr<window::HotReload> hotReload;
            if (options.watch) hotReload = std::make_unique<window::HotReload>(Resources::ContentRoot());
            double dt = 1.0 / 60.0;
            bool running = true;
            while (running && !Application::IsQuitRequested()) {
                SDL_Event e;
                while (SDL_PollEvent(&e)) {
                    switch (e.type) {
                        case SDL_QUIT: running = false; break;
                        case SDL_WINDOWEVENT:
                            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) followDrawable();
                            break;
                        case SDL_FINGERDOWN:
                        case SDL_FINGERUP:
                        case SDL_FINGERMOTION: {
                            // The first finger down is the primary pointer until it lifts.
                            int dw = Screen::Width(), dh = Screen::Height();
                            float x = e.tfinger.x * float(dw), y = e.tfinger.y * float(dh);
                            if (e.type == SDL_FINGERDOWN && !fingerDown) {
                                fingerDown = true;
                                primaryFinger = e.tfinger.fingerId;
                                events->PointerDown(x, y, 0);
                            } else if (fingerDown && e.tfinger.fingerId == primaryFinger) {
                                if (e.type == SDL_FINGERUP) {
                                    fingerDown = false;
                                    events->PointerUp(x, y, 0);
                                } else {
                                    events->PointerMove(x, y);
                                }
                            }
                            break;
                        }
                        case SDL_MOUSEBUTTONDOWN:
                        case SDL_MOUSEBUTTONUP: {
                            if (e.button.which == SDL_TOUCH_MOUSEID) break;
                            int button = MouseButton(e.button.button);
                            if (button < 0) break;
                            float x = float(e.button.x) * pointer.scaleX, y = float(e.button.y) * pointer.scaleY;
                            if (e.type == SDL_MOUSEBUTTONDOWN) events->PointerDown(x, y, button);
                            else events->PointerUp(x, y, button);
                            break;
                        }
                        case SDL_MOUSEMOTION:
                            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
                            events->PointerMove(float(e.motion.x) * pointer.scaleX, float(e.motion.y) * pointer.scaleY);
                            break;
                        case SDL_KEYDOWN:
                        case SDL_KEYUP: {
                            if (e.key.repeat) break;
                            Key key = window::KeyFromSdl(e.key.keysym.sym);
                            if (e.type == SDL_KEYDOWN && key == Key::Escape) running = false;
                            if (e.type == SDL_KEYDOWN && key == Key::F1) overlay.Toggle();
                            if (key == Key::None) break;
                            if (e.type == SDL_KEYDOWN) events->KeyDown(key);
                            else events->KeyUp(key);
                            break;
                        }
                        default: break;
                    }
                }
                if (!running) break;
                if (hotReload) hotReload->Update(double(SDL_GetTicks64()) / 1000.0);
                // After a level failed to load the game stands still behind the error screen.
                if (!framework::LoadFailure::Happened()) engine.Step(float(std::min(dt, kLongestFrame)));
                report.SampleFrame();
                report.SetFrames(++frames);
                if (frames % 30 == 0) writeReport();
                painter.Paint(Screen::Width(), Screen::Height(), float(dt), [&] {
                    window::DrawLoadFailureScreen();
                    if (hotReload && !hotReload->Error().empty()) window::DrawReloadErrorOverlay(hotReload->Error());
                    overlay.Build();
                });
                glWindow.Swap();
                dt = limiter.EndFrame();
                overlay.AddFrameTime(dt);
            }
        } catch (const std::exception& e) {
            Log::Error(std::string("The game stopped: ") + e.what());
            std::fprintf(stderr, "squad-run: the game stopped: %s\n", e.what());
            report.SetExitReason(e.what());
            code = 1;
        }
        report.Finish();
        writeReport();
    }
    if (framework::LoadFailure::Happened()) code = 1;
    return code;
}

}  // namespace app

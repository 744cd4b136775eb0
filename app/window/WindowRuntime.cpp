#include "app/window/WindowRuntime.h"

#include <algorithm>
#include <cstdio>
#include <exception>
#include <memory>
#include <string>

#include <SDL.h>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include <nlohmann/json.hpp>
#endif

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

// Everything a window run holds, and one frame of it: the native loop calls Frame until it says
// stop; the browser calls it once per animation frame (the page must not be blocked).
class WindowGame {
public:
    explicit WindowGame(const Options& options) : options_(options), report_(!options.reportPath.empty()) {}

    // Opens the window, the renderer and the engine and starts the game. Non-zero: the exit code
    // when something could not start (said on stderr).
    int Start();
    // One frame: events, the engine step, the picture. False when the game is over.
    bool Frame();
    // Ends the run (the report's last write); the exit code.
    int Finish();

private:
    void FollowDrawable();
    void WriteReport();
    // An error stopped the game: logged, in the report, exit code 1.
    void Stopped(const std::exception& e);
    // Events of the frame; false when the window closes or Escape quits.
    bool HandleEvents();

    const Options& options_;
    window::GlWindow glWindow_;
    window::FramePainter painter_;
    std::unique_ptr<platform::Engine> engine_;
    Pointer pointer_;
    platform::EventInputSource* events_ = nullptr;
    window::DebugOverlay overlay_;
    // With --report the window keeps the same record as a headless run, rewritten every half
    // second and at the end, so a watcher can follow the game while it runs.
    RunReport report_;
    std::unique_ptr<window::FrameLimiter> limiter_;
    std::unique_ptr<window::HotReload> hotReload_;
    int code_ = 0;
    int64_t frames_ = 0;
    double dt_ = 1.0 / 60.0;
    SDL_FingerID primaryFinger_ = 0;
    bool fingerDown_ = false;
    bool stopped_ = false;
    bool finished_ = false;
};

int WindowGame::Start() {
    using namespace platform;
    int width = options_.width > 0 ? options_.width : kDefaultWidth;
    int height = options_.height > 0 ? options_.height : kDefaultHeight;
    std::string error;
    if (!glWindow_.Open("Squad Run", width, height, true, error)) {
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
#ifndef __EMSCRIPTEN__  // the browser paces frames itself
    // Vertical sync where the driver has it; without it the frame limiter alone paces the frames.
    if (SDL_GL_SetSwapInterval(1) != 0)
        std::fprintf(stderr, "squad-run: no vertical sync here; the frame limiter paces the frames\n");
#endif
    // Fingers drive the primary pointer themselves: no mouse events made up from touches.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    if (!painter_.Init(error)) {
        std::fprintf(stderr, "squad-run: cannot start the renderer: %s\n", error.c_str());
        return 1;
    }

    engine_ = std::make_unique<Engine>(MakeEngineSettings(options_, width, height, AudioOutput::Device));
    if (options_.level) StartAtLevel(*options_.level);
    FollowDrawable();

    auto eventSource = std::make_unique<EventInputSource>();
    events_ = eventSource.get();
    framework::LoadFailure::Clear();
    report_.SetSavedLevelIndexReader(&SavedLevelIndex);
    report_.SetUnitsAliveReader(&UnitsAlive);
    report_.SetCoinsReader(&Coins);
    report_.SetSquadPositionReader(&SquadPosition);
    report_.SetEntityPlacementsReader(&SaveableEntityPlacements);
    report_.SetLevelInPlayReader(&CurrentLevelInPlay);
    AddEngineSystems(*engine_, std::move(eventSource));
    limiter_ = std::make_unique<window::FrameLimiter>();
    try {
        StartGame(options_);
        if (options_.watch) hotReload_ = std::make_unique<window::HotReload>(Resources::ContentRoot());
    } catch (const std::exception& e) {
        Stopped(e);
    }
    return 0;
}

void WindowGame::FollowDrawable() {
    int dw = 0, dh = 0, ww = 0, wh = 0;
    glWindow_.DrawableSize(dw, dh);
    glWindow_.WindowSize(ww, wh);
    if (dw < 1 || dh < 1) return;  // minimised
    platform::Screen::SetSize(dw, dh);
    pointer_.scaleX = ww > 0 ? float(dw) / float(ww) : 1.0f;
    pointer_.scaleY = wh > 0 ? float(dh) / float(wh) : 1.0f;
}

void WindowGame::WriteReport() {
    if (options_.reportPath.empty()) return;
    try {
        report_.WriteTo(options_.reportPath);
#ifdef __EMSCRIPTEN__
        // A page's files are out of a watcher's reach: the report goes to the console too, on one line.
        std::printf("squad-run report: %s\n", nlohmann::json::parse(report_.ToJson()).dump().c_str());
#endif
    } catch (const std::exception& e) {
        std::fprintf(stderr, "squad-run: %s\n", e.what());
    }
}

void WindowGame::Stopped(const std::exception& e) {
    platform::Log::Error(std::string("The game stopped: ") + e.what());
    std::fprintf(stderr, "squad-run: the game stopped: %s\n", e.what());
    report_.SetExitReason(e.what());
    code_ = 1;
    stopped_ = true;
}

bool WindowGame::HandleEvents() {
    using namespace platform;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT: return false;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) FollowDrawable();
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERUP:
            case SDL_FINGERMOTION: {
                // The first finger down is the primary pointer until it lifts.
                int dw = Screen::Width(), dh = Screen::Height();
                float x = e.tfinger.x * float(dw), y = e.tfinger.y * float(dh);
                if (e.type == SDL_FINGERDOWN && !fingerDown_) {
                    fingerDown_ = true;
                    primaryFinger_ = e.tfinger.fingerId;
                    events_->PointerDown(x, y, 0);
                } else if (fingerDown_ && e.tfinger.fingerId == primaryFinger_) {
                    if (e.type == SDL_FINGERUP) {
                        fingerDown_ = false;
                        events_->PointerUp(x, y, 0);
                    } else {
                        events_->PointerMove(x, y);
                    }
                }
                break;
            }
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: {
                if (e.button.which == SDL_TOUCH_MOUSEID) break;
                int button = MouseButton(e.button.button);
                if (button < 0) break;
                float x = float(e.button.x) * pointer_.scaleX, y = float(e.button.y) * pointer_.scaleY;
                if (e.type == SDL_MOUSEBUTTONDOWN) events_->PointerDown(x, y, button);
                else events_->PointerUp(x, y, button);
                break;
            }
            case SDL_MOUSEMOTION:
                if (e.motion.which == SDL_TOUCH_MOUSEID) break;
                events_->PointerMove(float(e.motion.x) * pointer_.scaleX, float(e.motion.y) * pointer_.scaleY);
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP: {
                if (e.key.repeat) break;
                Key key = window::KeyFromSdl(e.key.keysym.sym);
                if (e.type == SDL_KEYDOWN && key == Key::Escape) return false;
                if (e.type == SDL_KEYDOWN && key == Key::F1) overlay_.Toggle();
                if (key == Key::None) break;
                if (e.type == SDL_KEYDOWN) events_->KeyDown(key);
                else events_->KeyUp(key);
                break;
            }
            default: break;
        }
    }
    return true;
}

bool WindowGame::Frame() {
    using namespace platform;
    if (stopped_ || Application::IsQuitRequested()) return false;
    try {
        if (!HandleEvents()) return false;
        if (hotReload_) hotReload_->Update(double(SDL_GetTicks64()) / 1000.0);
        // After a level failed to load the game stands still behind the error screen.
        if (!framework::LoadFailure::Happened()) engine_->Step(float(std::min(dt_, kLongestFrame)));
        report_.SampleFrame();
        report_.SetFrames(++frames_);
        if (frames_ % 30 == 0) WriteReport();
        painter_.Paint(Screen::Width(), Screen::Height(), float(dt_), [&] {
            window::DrawLoadFailureScreen();
            if (hotReload_ && !hotReload_->Error().empty()) window::DrawReloadErrorOverlay(hotReload_->Error());
            overlay_.Build();
        });
        glWindow_.Swap();
        dt_ = limiter_->EndFrame();
        overlay_.AddFrameTime(dt_);
    } catch (const std::exception& e) {
        Stopped(e);
        return false;
    }
    return true;
}

int WindowGame::Finish() {
    if (finished_) return code_;
    finished_ = true;
    report_.Finish();
    WriteReport();
    if (framework::LoadFailure::Happened()) code_ = 1;
    return code_;
}

#ifdef __EMSCRIPTEN__
void BrowserFrame(void* game) {
    auto* running = static_cast<WindowGame*>(game);
    if (running->Frame()) return;
    emscripten_cancel_main_loop();
    running->Finish();
}
#endif

}  // namespace

int RunWindow(const Options& options) {
#ifdef __EMSCRIPTEN__
    // The page lives on after main returns: the game and its options stay with it.
    auto* game = new WindowGame(*new Options(options));
    if (int failed = game->Start()) return failed;
    // Frame rate 0: once per animation frame of the browser, which paces the frames.
    emscripten_set_main_loop_arg(&BrowserFrame, game, 0, 0);
    return 0;
#else
    WindowGame game(options);
    if (int failed = game.Start()) return failed;
    while (game.Frame()) {
    }
    return game.Finish();
#endif
}

}  // namespace app

/*
 * Builds an engine, connects the report to the game's readers, applies the level and clock
 * options, then steps the game at a fixed frame time until the frame count, a quit request or a
 * load failure ends the loop. Later failures set the exit code and still let the report be
 * written, while a bad input script returns at once. The engine is declared before the report and
 * so outlives it, which the readers rely on.
 */
#include "app/HeadlessRuntime.h"

#include <cstdio>
#include <memory>

#include "app/EngineSetup.h"
#include "app/RunReport.h"
#include "app/window/ErrorScreen.h"
#include "app/window/Screenshot.h"
#include "framework/diagnostics/LoadFailure.h"
#include "app/GameStatus.h"
#include "platform/app/Application.h"
#include "platform/camera/Screen.h"
#include "platform/content/ContentError.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/ScriptedInputSource.h"
#include "platform/physics/PointerPicking.h"
#include "platform/ui/UiInput.h"

#include "platform/app/Application.h"
#include "platform/app/Clock.h"

namespace app {


int RunHeadless(const Options& options) {
    using namespace platform;
    Engine engine(MakeEngineSettings(options, Screen::kDefaultWidth, Screen::kDefaultHeight, AudioOutput::Headless));
    RunReport report(!options.reportPath.empty());
    report.SetSavedLevelIndexReader(&SavedLevelIndex);
    report.SetUnitsAliveReader(&UnitsAlive);
    report.SetLevelInPlayReader(&CurrentLevelInPlay);
    report.SetCoinsReader(&Coins);
    report.SetShopReader(&ShopState);
    report.SetSquadPositionReader(&SquadPosition);
    report.SetEntityPlacementsReader(&SaveableEntityPlacements);
    // The index is stored before StartGame so that it is in place when the first scene loads. The
    // optional is tested, not its value, so level 0 is stored too.
    if (options.level) StartAtLevel(*options.level);
    // The device clock of this run, for scenarios across days (checked when the options were read).
    static ManualClock clock;  // outlives the engine that reads it
    if (!options.now.empty()) {
        // LocalNowTicks is read before SetClock, so an offset counts from the clock in force until
        // then: -2d sets this run two days before it.
        clock.Set(*ParseClockMoment(options.now, Application::LocalNowTicks()));
        Application::SetClock(&clock);
    }

    std::unique_ptr<ScriptedInputSource> input;
    try {
        input = std::make_unique<ScriptedInputSource>(
            options.inputPath.empty() ? ScriptedInputSource() : ScriptedInputSource::FromFile(options.inputPath));
    } catch (const InputScriptError& e) {
        std::fprintf(stderr, "%s\n", e.what());
        // Code 2 sets an unusable input script apart from 1, a run that went wrong; no report is
        // written here.
        return 2;
    }
    // Both handlers are attached now because input is moved into the engine below and is null
    // afterwards.
    input->SetClickHandler([](const std::string& path) { UiInput::ClickPath(path); });
    input->SetScenePressResolver([](const std::string& path) { return ScenePressPoint(path); });

    int64_t frames = 0;
    int code = 0;
    std::unique_ptr<window::Screenshot> screenshot;
    std::string shotError;
    if (!options.screenshotPath.empty()) {
        screenshot = window::Screenshot::Create(options.screenshotPath, options.screenshotFrame, shotError);
        if (!screenshot) {
            std::fprintf(stderr, "screenshot: %s\n", shotError.c_str());
            code = 1;
        }
    }
    // Takes the picture when it is due; a failure ends nothing but the picture.
    auto capture = [&](int64_t frame) {
        if (screenshot && !screenshot->AfterFrame(frame, shotError, &window::DrawLoadFailureScreen)) {
            std::fprintf(stderr, "screenshot: %s\n", shotError.c_str());
            code = 1;
        }
    };
    // The failure flag lives outside this function; one left set from before would end the loop
    // after its first frame.
    framework::LoadFailure::Clear();
    {
        AddEngineSystems(engine, std::move(input));
        try {
            StartGame(options);
            // Frame 0 is the state after start-up, before any step. With 600 frames, a full run
            // then offers frames 1 to 600.
            capture(0);
            for (int i = 0; i < options.frames && !Application::IsQuitRequested(); ++i) {
                engine.Step(options.frameTime);
                report.SampleFrame();
                ++frames;
                capture(frames);
                // Tested after the step, so a failure during StartGame still gets one step, unless
                // frames is 0 or a quit was requested.
                if (framework::LoadFailure::Happened()) break;
            }
            // A level that cannot load ends the run: there is nothing to play. The picture, when
            // one was asked for and is still due, shows the error screen the window would.
            if (framework::LoadFailure::Happened()) {
                report.SetExitReason(framework::LoadFailure::Message());
                if (screenshot && !screenshot->Taken() && !screenshot->TakeNow(shotError, &window::DrawLoadFailureScreen))
                    std::fprintf(stderr, "screenshot: %s\n", shotError.c_str());
                code = 1;
            }
        } catch (const std::exception& e) {
            Log::Error(std::string("Headless run stopped: ") + e.what());
            report.SetExitReason(e.what());
            code = 1;
        }
        // Covers a picture frame the run never reached, such as --at-frame 20 with --frames 10.
        if (screenshot && !screenshot->Taken()) {
            std::fprintf(stderr, "screenshot: the run ended after frame %lld, before frame %lld\n",
                         static_cast<long long>(frames), static_cast<long long>(screenshot->AtFrame()));
            code = 1;
        }
        // The frame count goes in before Finish, and Finish runs before WriteTo, while the engine
        // still exists.
        report.SetFrames(frames);
        report.Finish();
        if (!options.reportPath.empty()) {
            try {
                report.WriteTo(options.reportPath);
            } catch (const std::exception& e) {
                std::fprintf(stderr, "%s\n", e.what());
                code = 1;
            }
        }
    }
    std::printf("headless run: %lld frames, %zu errors\n", static_cast<long long>(frames), report.ErrorCount());
    if (screenshot && screenshot->Taken() && code == 0) std::printf("screenshot: %s\n", screenshot->Path().c_str());
    return code;
}

}  // namespace app

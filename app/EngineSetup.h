#pragma once
// The settings of the game's engine, taken from the command line, and every engine service of
// the game put into that engine in a fixed order, so runs are deterministic.
#include <memory>

#include "app/Options.h"
#include "platform/core/EngineSettings.h"

namespace platform {
class Engine;
class IInputSource;
}  // namespace platform

namespace app {

// Content folder (--content), save folder (--save-dir), screen size (--width, --height, else the
// runtime's default) and audio output of a run.
platform::EngineSettings MakeEngineSettings(const Options& options, int defaultWidth, int defaultHeight,
                                            platform::AudioOutput audio);

// `input` becomes the input system's source (scripted or window events).
void AddEngineSystems(platform::Engine& engine, std::unique_ptr<platform::IInputSource> input);

// Loads the start scene: the one named by --scene, else build index 0 (the boot scene).
void StartGame(const Options& options);

}  // namespace app

#pragma once
// Puts every engine service of the game into a fresh engine, in a fixed order so runs are
// deterministic, and applies the options that must hold before start-up.
#include <memory>

#include "app/Options.h"

namespace platform {
class Engine;
class IInputSource;
}  // namespace platform

namespace app {

// `input` becomes the input system's source (scripted or window events).
void AddEngineSystems(platform::Engine& engine, std::unique_ptr<platform::IInputSource> input, bool headlessAudio);

// Content folder, save folder, screen size; to be called before anything is loaded.
void ApplyEnvironment(const Options& options, int defaultWidth, int defaultHeight);

// Loads the start scene: the one named by --scene, else build index 0 (the boot scene).
void StartGame(const Options& options);

}  // namespace app

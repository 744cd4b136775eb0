#pragma once
// The one record an engine is configured with. Each engine keeps its own copy (Engine::Settings)
// and every per-engine store reads its setting from there, so two engines never share one.
// Every field defaults to what a game run uses; the game's start-up fills the record from its
// command line, tests from their fixture.
#include <filesystem>
#include <string>

namespace platform {

// Where the audio system of the engine sends its voices.
enum class AudioOutput {
    Headless,  // no output, voices timed by the engine's unscaled clock (tests, headless runs)
    Device,    // the sound device, opened on first use (windowed runs)
};

struct EngineSettings {
    static constexpr int kDefaultScreenWidth = 1080;
    static constexpr int kDefaultScreenHeight = 1920;

    // Resources root; empty: the default content folder (see Resources::DefaultContentRoot).
    // Change it with Resources::SetContentRoot, which also drops the loaded assets.
    std::string contentRoot;
    // The per-user data folder (the store, save files); empty: the default (see DataFolders).
    std::filesystem::path persistentDataPath;
    // The application's own folder; empty: the folder of the running executable.
    std::filesystem::path applicationDataPath;
    // The folder of the player's store; empty: the persistent data folder. This and the data
    // folder take effect when the store next opens (PlayerStore::Reset closes it).
    std::filesystem::path storeFolder;
    // The screen (window drawable or headless target) in pixels; read at every use.
    int screenWidth = kDefaultScreenWidth;
    int screenHeight = kDefaultScreenHeight;
    // Read when the audio system first opens its backend.
    AudioOutput audioOutput = AudioOutput::Headless;
};

}  // namespace platform

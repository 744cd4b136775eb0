#pragma once
// A fresh engine per test: the engine owns every store of engine state (resource root and cache,
// screen, player store, application state …), so a test makes a new one instead of resetting
// globals, and Restart() makes the next one as a new process would, over the same folders.
// The data folders (persistent data, store) of the engine are a temporary folder of the fixture.
#include <filesystem>
#include <memory>
#include <string>

#include "helpers/TempFolder.h"
#include "platform/core/Engine.h"
#include "platform/core/EngineSettings.h"

namespace squad_test {

// Settings of a test engine: the data folders in `dataFolder`, the content root `contentRoot`
// (empty: the game's content).
inline platform::EngineSettings TestEngineSettings(const std::filesystem::path& dataFolder,
                                                   const std::string& contentRoot = {}) {
    platform::EngineSettings settings;
    settings.contentRoot = contentRoot;
    settings.persistentDataPath = dataFolder;
    return settings;
}

// Owns the test's engine and its data folder.
class TestEngine {
public:
    explicit TestEngine(std::string contentRoot = {}) : contentRoot_(std::move(contentRoot)) { Restart(); }
    // The current engine goes (its store closes) and a new one starts over the same folders.
    void Restart() {
        engine_.reset();
        engine_ = std::make_unique<platform::Engine>(TestEngineSettings(data_.Path(), contentRoot_));
    }
    void Stop() { engine_.reset(); }
    platform::Engine& Get() { return *engine_; }
    const std::filesystem::path& DataFolder() const { return data_.Path(); }

private:
    TempFolder data_;
    std::string contentRoot_;
    std::unique_ptr<platform::Engine> engine_;
};

}  // namespace squad_test

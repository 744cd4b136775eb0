#pragma once
// A fresh engine whose data folders and content are the fixture's own: the content holds only
// Configs/SaveConfig.json naming the serializer under test, and both data folders (the
// application's, where the file backend saves by default, and the persistent one) are
// temporary.
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "helpers/TempFolder.h"
#include "platform/core/Engine.h"
#include "platform/core/EngineSettings.h"

namespace squad_test {

inline void WriteSaveConfig(const std::filesystem::path& contentRoot, const std::string& serializer) {
    std::filesystem::create_directories(contentRoot / "Configs");
    std::ofstream(contentRoot / "Configs" / "SaveConfig.json")
        << R"({"Backend": {"$type": "KeyValueSaveService"}, "Serializer": {"$type": ")" << serializer << R"("}})";
}

class SaveFilesEngine {
public:
    explicit SaveFilesEngine(const std::string& serializer) {
        WriteSaveConfig(root_.Path() / "content", serializer);
        Restart();
    }
    // A new engine over the same folders, as the next start of the game.
    void Restart() {
        engine_.reset();
        platform::EngineSettings settings;
        settings.contentRoot = (root_.Path() / "content").string();
        settings.persistentDataPath = root_.Path() / "persistent";
        settings.applicationDataPath = root_.Path() / "app";
        engine_ = std::make_unique<platform::Engine>(settings);
    }
    platform::Engine& Get() { return *engine_; }
    const std::filesystem::path& Root() const { return root_.Path(); }
    std::filesystem::path ContentFolder() const { return root_.Path() / "content"; }
    std::filesystem::path AppFolder() const { return root_.Path() / "app"; }
    std::filesystem::path PersistentFolder() const { return root_.Path() / "persistent"; }

private:
    TempFolder root_;
    std::unique_ptr<platform::Engine> engine_;
};

}  // namespace squad_test

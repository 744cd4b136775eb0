#pragma once
// The two folders the game may write its data to.
//  - PersistentDataPath: the per-user data folder that survives reinstalls and updates:
//    $XDG_DATA_HOME/squad-run when XDG_DATA_HOME is an absolute path, else ~/.local/share/squad-run.
//  - ApplicationDataPath: the application's own folder, the folder holding the running executable.
// Each engine sets either in its settings (EngineSettings::persistentDataPath, applicationDataPath:
// tests, headless runs with --save-dir); an empty setting, or no current engine, gives the default.
// The folders are not created here; whoever writes into one creates it.
#include <filesystem>

namespace platform {

class DataFolders {
public:
    static constexpr const char* kGameFolderName = "squad-run";

    // The current engine's folders.
    static std::filesystem::path PersistentDataPath();
    static std::filesystem::path ApplicationDataPath();
    // The folders an engine uses when its settings name none.
    static std::filesystem::path DefaultPersistentDataPath();
    static std::filesystem::path DefaultApplicationDataPath();

    // Set the current engine's folders; an empty path restores the default.
    static void SetPersistentDataPath(const std::filesystem::path& folder);
    static void SetApplicationDataPath(const std::filesystem::path& folder);
};

}  // namespace platform

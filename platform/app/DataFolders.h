#pragma once
// The two folders the game may write its data to.
//  - PersistentDataPath: the per-user data folder that survives reinstalls and updates:
//    $XDG_DATA_HOME/squad-run when XDG_DATA_HOME is an absolute path, else ~/.local/share/squad-run.
//  - ApplicationDataPath: the application's own folder, the folder holding the running executable.
// Either can be overridden for the whole process (tests, headless runs with --save-dir). The folders
// are not created here; whoever writes into one creates it.
#include <filesystem>

namespace platform {

class DataFolders {
public:
    static constexpr const char* kGameFolderName = "squad-run";

    static std::filesystem::path PersistentDataPath();
    static std::filesystem::path ApplicationDataPath();

    // An empty path removes the override and restores the default.
    static void SetPersistentDataPath(const std::filesystem::path& folder);
    static void SetApplicationDataPath(const std::filesystem::path& folder);
};

}  // namespace platform

/*
 * Picks the folders for saved data and for the application, asking the current engine's settings
 * first and falling back to the platform's defaults. The choice is made afresh on each call, so a
 * setter takes effect at the next lookup, while a path fetched earlier stays as it was.
 */
#include "platform/app/DataFolders.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <system_error>

#include "platform/core/Engine.h"

namespace platform {

namespace {

std::filesystem::path HomeFolder() {
    // An unset or empty HOME falls through to the user's passwd entry, and the working directory
    // is the last resort.
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_dir) return entry->pw_dir;
    return std::filesystem::current_path();
}

}  // namespace

std::filesystem::path DataFolders::DefaultPersistentDataPath() {
    // Relative values of XDG_DATA_HOME are invalid by the base-directory rules and are ignored.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && xdg[0] == '/') {
        return std::filesystem::path(xdg) / kGameFolderName;
    }
    return HomeFolder() / ".local" / "share" / kGameFolderName;
}

std::filesystem::path DataFolders::DefaultApplicationDataPath() {
    std::error_code error;
    // On Linux this is a link to the running executable; the error_code overload reports failure
    // instead of throwing, which lets the working directory stand in.
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error || exe.empty()) return std::filesystem::current_path();
    return exe.parent_path();
}

std::filesystem::path DataFolders::PersistentDataPath() {
    if (Engine::HasCurrent())
        if (const auto& folder = Engine::Current().Settings().persistentDataPath; !folder.empty()) return folder;
    return DefaultPersistentDataPath();
}

std::filesystem::path DataFolders::ApplicationDataPath() {
    if (Engine::HasCurrent())
        if (const auto& folder = Engine::Current().Settings().applicationDataPath; !folder.empty()) return folder;
    return DefaultApplicationDataPath();
}

// Needs a current engine: unlike the getter, it doesn't ask HasCurrent first.
void DataFolders::SetPersistentDataPath(const std::filesystem::path& folder) {
    Engine::Current().Settings().persistentDataPath = folder;
}

void DataFolders::SetApplicationDataPath(const std::filesystem::path& folder) {
    Engine::Current().Settings().applicationDataPath = folder;
}

}  // namespace platform

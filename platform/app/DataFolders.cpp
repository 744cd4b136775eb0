#include "platform/app/DataFolders.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <mutex>
#include <system_error>

namespace platform {

namespace {

std::mutex gMutex;
std::filesystem::path gPersistentOverride;
std::filesystem::path gApplicationOverride;

std::filesystem::path HomeFolder() {
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_dir) return entry->pw_dir;
    return std::filesystem::current_path();
}

}  // namespace

std::filesystem::path DataFolders::PersistentDataPath() {
    {
        std::lock_guard lock(gMutex);
        if (!gPersistentOverride.empty()) return gPersistentOverride;
    }
    // Relative values of XDG_DATA_HOME are invalid by the base-directory rules and are ignored.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && xdg[0] == '/') {
        return std::filesystem::path(xdg) / kGameFolderName;
    }
    return HomeFolder() / ".local" / "share" / kGameFolderName;
}

std::filesystem::path DataFolders::ApplicationDataPath() {
    {
        std::lock_guard lock(gMutex);
        if (!gApplicationOverride.empty()) return gApplicationOverride;
    }
    std::error_code error;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error || exe.empty()) return std::filesystem::current_path();
    return exe.parent_path();
}

void DataFolders::SetPersistentDataPath(const std::filesystem::path& folder) {
    std::lock_guard lock(gMutex);
    gPersistentOverride = folder;
}

void DataFolders::SetApplicationDataPath(const std::filesystem::path& folder) {
    std::lock_guard lock(gMutex);
    gApplicationOverride = folder;
}

}  // namespace platform

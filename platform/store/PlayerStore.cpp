#include "platform/store/PlayerStore.h"

#include <memory>
#include <mutex>

#include "platform/app/DataFolders.h"

namespace platform {

namespace {

std::mutex gMutex;
std::filesystem::path gDataDir;
std::unique_ptr<KeyValueStore> gStore;

}  // namespace

std::filesystem::path StoreLocation::DataDir() {
    std::lock_guard guard(gMutex);
    return gDataDir.empty() ? DataFolders::PersistentDataPath() : gDataDir;
}

void StoreLocation::SetDataDir(const std::filesystem::path& folder) {
    std::lock_guard guard(gMutex);
    gDataDir = folder;
}

KeyValueStore& PlayerStore::Instance() {
    std::filesystem::path folder = StoreLocation::DataDir();
    std::lock_guard guard(gMutex);
    if (!gStore) gStore = KeyValueStore::Open(folder);
    return *gStore;
}

void PlayerStore::Reset() {
    std::lock_guard guard(gMutex);
    gStore.reset();
}

}  // namespace platform

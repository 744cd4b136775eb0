#pragma once
// The process-wide key-value store of the player's progress and settings.
// Instance() opens it on first use in StoreLocation::DataDir(); it throws StoreInUseError when
// another game process holds that store (the runtime reports this and exits).
#include <filesystem>

#include "platform/store/KeyValueStore.h"

namespace platform {

class StoreLocation {
public:
    // The folder of the store: the override set here, else DataFolders::PersistentDataPath().
    static std::filesystem::path DataDir();
    // An empty path removes the override. Takes effect at the next open (see PlayerStore::Reset).
    static void SetDataDir(const std::filesystem::path& folder);
};

class PlayerStore {
public:
    static KeyValueStore& Instance();
    // Closes the store (releasing its lock); the next Instance() opens it again at the
    // location configured then. Tests call it between cases.
    static void Reset();
};

}  // namespace platform

#pragma once
// The key-value store of the player's progress and settings, one per engine: Instance() opens the
// current engine's on first use in StoreLocation::DataDir(); it throws StoreInUseError when
// another game process (or another engine of this one) holds that store (the runtime reports
// this and exits). The store closes with its engine.
#include <cstdint>
#include <filesystem>

#include "platform/store/KeyValueStore.h"

namespace platform {

class StoreLocation {
public:
    // The folder of the current engine's store: EngineSettings::storeFolder, else
    // DataFolders::PersistentDataPath().
    static std::filesystem::path DataDir();
    // Sets the current engine's store folder; an empty path restores the default. Takes effect at
    // the next open (see PlayerStore::Reset).
    static void SetDataDir(const std::filesystem::path& folder);
};

class PlayerStore {
public:
    static KeyValueStore& Instance();
    // A process-unique number of the store Instance() gives (opening it when closed): it changes
    // whenever that store does (another engine, a reopened store), so callers can drop what they
    // cached about the old one.
    static uint64_t Serial();
    // Closes the current engine's store (releasing its lock); the next Instance() opens it again
    // at the location configured then.
    static void Reset();
};

}  // namespace platform

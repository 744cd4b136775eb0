/*
 * Opens the current engine's key-value store on first use and keeps it in an engine service, so
 * that later calls share it until Reset or the end of the engine.
 */
#include "platform/store/PlayerStore.h"

#include <atomic>
#include <memory>

#include "platform/app/DataFolders.h"
#include "platform/core/Engine.h"

namespace platform {

namespace {

// The engine's open player store; closed (and its lock released) with the engine.
struct OpenPlayerStore final : EngineService {
    explicit OpenPlayerStore(Engine&) {}
    std::unique_ptr<KeyValueStore> store;
    uint64_t serial = 0;
};

OpenPlayerStore& Opened() {
    static std::atomic<uint64_t> nextSerial{1};
    OpenPlayerStore& open = Engine::Current().Service<OpenPlayerStore>();
    if (!open.store) {
        // When Open throws, store stays empty and serial unchanged, so the next call tries again.
        open.store = KeyValueStore::Open(StoreLocation::DataDir());
        open.serial = nextSerial++;
    }
    return open;
}

}  // namespace

std::filesystem::path StoreLocation::DataDir() {
    if (Engine::HasCurrent())
        if (const auto& folder = Engine::Current().Settings().storeFolder; !folder.empty()) return folder;
    return DataFolders::PersistentDataPath();
}

void StoreLocation::SetDataDir(const std::filesystem::path& folder) { Engine::Current().Settings().storeFolder = folder; }

KeyValueStore& PlayerStore::Instance() { return *Opened().store; }

uint64_t PlayerStore::Serial() { return Opened().serial; }

void PlayerStore::Reset() {
    // The old serial stays in the service until the next open replaces it with a new number.
    if (Engine::HasCurrent()) Engine::Current().Service<OpenPlayerStore>().store.reset();
}

}  // namespace platform

// The web build's persistent storage: the persistent data folder is an IndexedDB file system
// (mounted and loaded by the page before the game starts, web/pre.js); Flush asks the page to
// write the in-memory copy back. The page runs one write-back at a time and follows a running
// one with another when more was written meanwhile, and writes back once more at page hide.
#include <emscripten.h>

#include "platform/files/PersistentStorage.h"

namespace platform::PersistentStorage {

void Flush() {
    // clang-format off
    EM_ASM({ if (Module.squadFlushStorage) Module.squadFlushStorage(); });
    // clang-format on
}

}  // namespace platform::PersistentStorage

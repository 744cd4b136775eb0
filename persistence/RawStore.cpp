#include "persistence/RawStore.h"

#include "persistence/KeyValueSaveService.h"
#include "persistence/KeyValueSavingType.h"

namespace persistence {

namespace {
IRawStore* g_override = nullptr;

// Until the platform's persistent store is wired in, the process keeps its values in memory.
IRawStore& DefaultStore() {
    static MemoryStore store;
    return store;
}
}  // namespace

IRawStore& ProcessStore() { return g_override ? *g_override : DefaultStore(); }

void SetProcessStore(IRawStore* store) {
    g_override = store;
    KeyValueSaveService::ForgetCachedCount();
    KeyValueSavingType::ForgetCachedCount();
}

}  // namespace persistence

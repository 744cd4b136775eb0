/*
 * Chooses the store that the key-value backends use and keeps their cached slot counts matched to
 * it. ProcessStore returns the override if one is set, otherwise an adapter that forwards each
 * call to the platform's player store. Both a replaced override and a changed player store clear
 * the caches of the two backends. Code should therefore call ProcessStore before it reads a cached
 * count.
 */
#include "persistence/RawStore.h"

#include <memory>
#include <vector>

#include "persistence/KeyValueSaveService.h"
#include "persistence/KeyValueSavingType.h"
#include "platform/store/PlayerStore.h"

namespace persistence {

namespace {
// Not owned; null selects the default store.
IRawStore* g_override = nullptr;

// The platform's persistent store of the player's data. Resolved at every call: the platform
// may close and reopen it (at another folder) between uses.
class PlayerStoreAdapter final : public IRawStore {
public:
    void SetInt(const std::string& k, int32_t v) override { platform::PlayerStore::Instance().SetInt(k, v); }
    void SetFloat(const std::string& k, float v) override { platform::PlayerStore::Instance().SetFloat(k, v); }
    void SetString(const std::string& k, const std::string& v) override { platform::PlayerStore::Instance().SetString(k, v); }
    int32_t GetInt(const std::string& k, int32_t d) const override { return platform::PlayerStore::Instance().GetInt(k, d); }
    float GetFloat(const std::string& k, float d) const override { return platform::PlayerStore::Instance().GetFloat(k, d); }
    std::string GetString(const std::string& k, const std::string& d) const override {
        return platform::PlayerStore::Instance().GetString(k, d);
    }
    bool HasKey(const std::string& k) const override { return platform::PlayerStore::Instance().HasKey(k); }
    void DeleteKey(const std::string& k) override { platform::PlayerStore::Instance().DeleteKey(k); }
    void DeleteAll() override { platform::PlayerStore::Instance().DeleteAll(); }
    void BeginTransaction() override {
        _scopes.push_back(std::make_unique<platform::KeyValueStore::Transaction>(platform::PlayerStore::Instance()));
    }
    bool EndTransaction(bool discard) override {
        // An End without a matching Begin is ignored.
        if (_scopes.empty()) return false;
        if (discard) _scopes.back()->Cancel();
        // Read before the pop, which destroys the transaction. A size of 1 means this is the
        // outermost scope, the one whose discard is reported to the caller.
        const bool discarded = _scopes.size() == 1 && _scopes.back()->Cancelled();
        _scopes.pop_back();
        return discarded;
    }

private:
    std::vector<std::unique_ptr<platform::KeyValueStore::Transaction>> _scopes;
};

IRawStore& DefaultStore() {
    // One adapter serves the whole process, so nested transactions opened through different
    // callers share its stack of scopes.
    static PlayerStoreAdapter store;
    return store;
}

void ForgetCachedCounts() {
    KeyValueSaveService::ForgetCachedCount();
    KeyValueSavingType::ForgetCachedCount();
}
}  // namespace

IRawStore& ProcessStore() {
    if (g_override) return *g_override;
    // Each engine has its own player store: what was cached about another one is dropped.
    static uint64_t seenSerial = 0;
    // Runs only without an override; a serial that changed while one was set is noticed at the
    // first call after its removal.
    if (uint64_t serial = platform::PlayerStore::Serial(); serial != seenSerial) {
        seenSerial = serial;
        ForgetCachedCounts();
    }
    return DefaultStore();
}

void SetProcessStore(IRawStore* store) {
    g_override = store;
    // A count belongs to the store it was read from: a stale 12 kept for an empty store would give
    // its first key slot 12 instead of 0.
    ForgetCachedCounts();
}

}  // namespace persistence

/*
 * Lists saved keys in the order of their first save by keeping two mirrored entries in the process
 * store, slot to key and key to slot. A counter hands out the slots and is cached in the caller's
 * optional, so short-lived KeyIndex objects can share one count. Deleting a key leaves its slot
 * taken and marks it -1, which the walk skips.
 */
#include "persistence/KeyIndex.h"

#include <memory>

#include "persistence/RawStore.h"

namespace persistence::detail {

namespace {
constexpr const char* kCounterKey = "ss.keysCount";
}

int32_t KeyIndex::Counts() {
    IRawStore& store = ProcessStore();  // first: a change of store drops the cached count
    if (!_counts) _counts = store.GetInt(kCounterKey, 0);
    return *_counts;
}

void KeyIndex::SetCounts(int32_t value) {
    _counts = value;
    ProcessStore().SetInt(kCounterKey, value);
}

void KeyIndex::Register(const std::string& key) {
    IRawStore& store = ProcessStore();
    std::string holder = KeyHolderIndex(key);
    if (store.HasKey(holder)) return;
    int32_t n = Counts();
    SetCounts(n + 1);
    store.SetInt(holder, n);
    store.SetString(IndexHolderKey(n), key);
}

void KeyIndex::MarkDeleted(const std::string& key) { ProcessStore().SetInt(KeyHolderIndex(key), -1); }

void KeyIndex::DeleteAll() {
    ProcessStore().DeleteAll();
    _counts = 0;
}

KeyEnumerator KeyIndex::Walk() {
    auto i = std::make_shared<int32_t>(0);
    // The walk captures the address of the cache, not this object, which callers create as a
    // temporary; the cache must outlive the walk.
    std::optional<int32_t>* counts = &_counts;
    return KeyEnumerator([i, counts]() -> std::optional<std::string> {
        IRawStore& store = ProcessStore();
        KeyIndex index(*counts);
        while (*i < index.Counts()) {  // read again at every step: keys saved meanwhile are reached
            std::string key = store.GetString(IndexHolderKey(*i));
            ++*i;
            if (!key.empty() && store.GetInt(KeyHolderIndex(key)) >= 0) return key;
        }
        return std::nullopt;
    });
}

}  // namespace persistence::detail

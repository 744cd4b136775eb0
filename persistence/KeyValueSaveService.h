#pragma once
// The backend over the process's key-value store (ProcessStore()). Besides each value it keeps,
// in the same store, an index of the keys it has saved:
//   "ss.keysCount"  integer  slots handed out so far (absent = 0)
//   "ss.<n>"        string   the key registered in slot n (ss.0, ss.1, …)
//   "ss i.<key>"    integer  the slot of that key; -1 once the key was deleted
// A first save writes, in this order: the value, "ss.keysCount", "ss i.<key>", "ss.<n>"; a later
// save of the key writes the value only. A key that has an "ss i." entry (even -1) is never
// registered again; only DeleteAll clears the index. GetAllKeys lists registered keys that were
// not deleted, in the order of their first save, reading the count again at every step.
//
// The slot count is cached process-wide (shared by every instance) after its first read; the
// older KeyValueSavingType keeps a cache of its own, handed to the protected constructor.
// Main thread only; nothing is locked.
#include <optional>

#include "persistence/ISaveService.h"

namespace persistence {

class KeyValueSaveService : public IRawSaveService {
public:
    static constexpr const char* NumbersCounterKey = "ss.keysCount";
    static constexpr const char* INDEX_HOLDER_KEY = "ss.{0}";
    static constexpr const char* KEY_HOLDER_INDEX = "ss i.";

    KeyValueSaveService() = default;

    bool HasKey(const std::string& key) override;
    void DeleteKey(const std::string& key) override;
    void DeleteAll() override;
    KeyEnumerator GetAllKeys() override;

    // Reads the key twice with different defaults to tell an integer, a float (compared with a
    // relative tolerance) or a string (empty text when absent) apart.
    RawValue LoadRaw(const std::string& key) override;
    // Writes the value's text as an integer entry when it parses as one, else as a float entry
    // when it parses as one, else as a string entry. Does not register the key in the index.
    void SaveRaw(const std::string& key, const RawValue& value) override;
    // Not implemented (NotImplementedError): use the RawValue form.
    [[noreturn]] void SaveRaw(const std::string& key, const std::string& value);

    void SaveInt(const std::string& key, int32_t value) override;
    void SaveFloat(const std::string& key, float value) override;
    void SaveString(const std::string& key, const std::string& value) override;
    void SaveRecord(const std::string& key, const std::string& json) override;
    int32_t LoadInt(const std::string& key, int32_t defaultValue) override;
    float LoadFloat(const std::string& key, float defaultValue) override;
    std::string LoadString(const std::string& key, const std::string& defaultValue) override;
    std::string LoadRecord(const std::string& key) override;

    // Drops the cached slot count (the process store was replaced).
    static void ForgetCachedCount() { _counts.reset(); }

protected:
    // A backend whose key index caches its slot count in `counts` instead.
    explicit KeyValueSaveService(std::optional<int32_t>& counts) : counts_(&counts) {}

private:
    void Register(const std::string& key);

    static inline std::optional<int32_t> _counts;
    std::optional<int32_t>* counts_ = &_counts;
};

}  // namespace persistence

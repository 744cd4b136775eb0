#pragma once
// The typed key-value store the key-value backend writes to: string keys, each holding one
// 32-bit integer, 32-bit float or string. A typed read gives its default when the key is absent
// or holds another type. The process uses one store (ProcessStore); MemoryStore is an in-memory
// one for tests and tools.
#include <cstdint>
#include <map>
#include <string>
#include <variant>
#include <vector>

namespace persistence {

class IRawStore {
public:
    virtual ~IRawStore() = default;
    virtual void SetInt(const std::string& key, int32_t value) = 0;
    virtual void SetFloat(const std::string& key, float value) = 0;
    virtual void SetString(const std::string& key, const std::string& value) = 0;
    virtual int32_t GetInt(const std::string& key, int32_t defaultValue) const = 0;
    int32_t GetInt(const std::string& key) const { return GetInt(key, 0); }
    virtual float GetFloat(const std::string& key, float defaultValue) const = 0;
    virtual std::string GetString(const std::string& key, const std::string& defaultValue) const = 0;
    std::string GetString(const std::string& key) const { return GetString(key, std::string()); }
    virtual bool HasKey(const std::string& key) const = 0;
    virtual void DeleteKey(const std::string& key) = 0;
    virtual void DeleteAll() = 0;

    // A transaction (see SaveScope): the writes between the outermost Begin and its End commit
    // together; End(true) at any depth discards them all. Calls nest. End returns true when it
    // ended the outermost scope and the writes were discarded. A store without transactions
    // ignores them.
    virtual void BeginTransaction() {}
    virtual bool EndTransaction(bool discard) { return (void)discard, false; }
};

class MemoryStore final : public IRawStore {
public:
    using Entry = std::variant<int32_t, float, std::string>;

    void SetInt(const std::string& key, int32_t value) override { _entries[key] = value; }
    void SetFloat(const std::string& key, float value) override { _entries[key] = value; }
    void SetString(const std::string& key, const std::string& value) override { _entries[key] = value; }
    int32_t GetInt(const std::string& key, int32_t defaultValue) const override { return Get(key, defaultValue); }
    float GetFloat(const std::string& key, float defaultValue) const override { return Get(key, defaultValue); }
    std::string GetString(const std::string& key, const std::string& defaultValue) const override {
        return Get(key, defaultValue);
    }
    using IRawStore::GetInt;
    using IRawStore::GetString;
    bool HasKey(const std::string& key) const override { return _entries.count(key) != 0; }
    void DeleteKey(const std::string& key) override { _entries.erase(key); }
    void DeleteAll() override { _entries.clear(); }
    // A discarded transaction restores the entries held at its start.
    void BeginTransaction() override {
        if (_depth++ == 0) _before = _entries;
    }
    bool EndTransaction(bool discard) override {
        _discard = _discard || discard;
        if (--_depth > 0) return false;
        const bool discarded = _discard;
        if (discarded) _entries = std::move(_before);
        _before.clear();
        _discard = false;
        return discarded;
    }

    const std::map<std::string, Entry>& Entries() const { return _entries; }

private:
    template <class V> V Get(const std::string& key, const V& defaultValue) const {
        auto it = _entries.find(key);
        if (it == _entries.end()) return defaultValue;
        const V* v = std::get_if<V>(&it->second);
        return v ? *v : defaultValue;
    }
    std::map<std::string, Entry> _entries;
    std::map<std::string, Entry> _before;
    int _depth = 0;
    bool _discard = false;
};

// The store of the player's progress and settings: by default the current engine's
// platform::PlayerStore::Instance(); the key-value backends forget the slot count they cached
// whenever that store changes (another engine, a reopened store). SetProcessStore replaces it
// (nullptr restores the default) with the same effect. A replacement must outlive its use.
// Main thread only.
IRawStore& ProcessStore();
void SetProcessStore(IRawStore* store);

}  // namespace persistence

#pragma once
// The persistent typed key-value store: a map from string key to one value that is a 32-bit
// signed integer, a 32-bit float or a string. A key holds one value of one type at a time; a
// write replaces both. Every typed read takes a default that comes back when the key is absent or
// holds another type.
//
// Storage: one SQLite file (`store.db`, WAL journal) in a folder. Reads are served from an
// in-memory copy loaded at open; every write goes to the file in its own transaction before the
// call returns, so a write that returned survives the process being killed right after. With
// Durability::PowerLoss (the default) each commit is also flushed to the disk (see docs/store.md).
//
// One process at a time: Open takes an exclusive lock on `store.lock` in the folder and throws
// StoreInUseError when another process (or another open store in this process) holds it, because
// two caches of one file would overwrite each other's values.
//
// A damaged file (not a database, truncated, garbage, foreign tables) is renamed to
// `store.db.damaged-<UTC time>` (its journal beside it with the suffix `-wal`), an error naming
// both paths is logged and a fresh store is started. A single row of an unknown type or a value
// that does not fit its type is not damage: that key reads as absent (a warning names it), the row
// stays in the file untouched, and the next write of the key replaces it. When the folder or file
// cannot be used at all (no permission, no space), the store logs an error and runs in memory for
// this session.
//
// Transactions: writes made while a KeyValueStore::Transaction lives reach the file together in
// one commit when it ends, or not at all (see Transaction).
//
// Thread-safe: every call takes an internal lock; a transaction holds it for its whole life.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

namespace platform {

enum class Durability {
    PowerLoss,     // every commit flushed to the disk (SQLite synchronous=FULL)
    ProcessCrash,  // commits survive a killed process, a power loss may drop recent ones (NORMAL)
};

enum class StoreValueType { None, Int, Float, String };

// Thrown by KeyValueStore::Open when the store is already open elsewhere.
class StoreInUseError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class KeyValueStore {
public:
    static constexpr const char* kFileName = "store.db";
    static constexpr const char* kLockFileName = "store.lock";

    // Opens (creating when needed) the store in `folder`. Throws StoreInUseError with the text
    // "Key-value store <folder>/store.db is in use by another process" when it is locked.
    static std::unique_ptr<KeyValueStore> Open(const std::filesystem::path& folder,
                                               Durability durability = Durability::PowerLoss);
    ~KeyValueStore();
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;

    // Writes return true when the value reached the file (inside a transaction: the transaction
    // in the file); on a file error they log it, keep the value in memory for this session and
    // return false.
    bool SetInt(std::string_view key, int32_t value);
    bool SetFloat(std::string_view key, float value);
    bool SetString(std::string_view key, std::string_view value);

    int32_t GetInt(std::string_view key, int32_t defaultValue) const;
    int32_t GetInt(std::string_view key) const;  // 0 when absent or not an integer
    float GetFloat(std::string_view key, float defaultValue) const;
    std::string GetString(std::string_view key, std::string_view defaultValue) const;
    std::string GetString(std::string_view key) const;  // empty when absent or not a string

    bool HasKey(std::string_view key) const;
    StoreValueType TypeOf(std::string_view key) const;  // None when absent
    size_t Count() const;
    bool DeleteKey(std::string_view key);  // false only on a file error; absent keys are fine
    bool DeleteAll();

    const std::filesystem::path& FilePath() const;
    // False when the store runs in memory only because its file could not be used.
    bool IsPersistent() const;
    // The flush level the open file runs with, as SQLite reports it (PRAGMA synchronous:
    // 0 off, 1 normal, 2 full, 3 extra); -1 when the store runs in memory.
    int SynchronousLevel() const;

    // A scope whose writes (sets and deletes) commit together: the writes go to memory at once
    // (reads see them), and to the file in one commit when the outermost scope ends. A process
    // killed inside the scope loses all of them, never a part. Scopes nest: an inner scope joins
    // the outer one and commits nothing itself.
    //
    // A scope left by an exception, or ended after Cancel(), discards the writes of the whole
    // transaction, in memory and in the file, when the outermost scope ends. When the file
    // refuses a write or the commit, nothing of the transaction reaches the file (an error is
    // logged) and the values stay in memory for this session, as for a single failed write.
    //
    // The scope holds the store's lock while it lives: other threads wait for it to end. The
    // store must outlive the scope.
    class Transaction {
    public:
        explicit Transaction(KeyValueStore& store);
        ~Transaction();
        Transaction(const Transaction&) = delete;
        Transaction& operator=(const Transaction&) = delete;
        // Marks the whole transaction (outer scopes included) to be discarded at its end.
        void Cancel();
        // Whether the transaction is marked to be discarded (by Cancel in any of its scopes).
        bool Cancelled() const;

    private:
        KeyValueStore& store_;
        int exceptionsAtStart_;
    };
    // True while a transaction is open on this store.
    bool InTransaction() const;

private:
    struct Impl;
    explicit KeyValueStore(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace platform

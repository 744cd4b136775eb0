#pragma once
// Internal: the SQLite file behind the key-value store. One table
//   entries(key TEXT PRIMARY KEY, type INTEGER, value) WITHOUT ROWID
// with type 0 = integer, 1 = float (NULL value = NaN, which SQLite cannot hold as a number),
// 2 = string. Every Put/Erase is its own transaction, unless Begin() opened one that joins them
// until Commit() or Rollback().
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/Status.h"
#include "platform/store/KeyValueStore.h"
#include "platform/store/detail/StoreEntry.h"

struct sqlite3;
struct sqlite3_stmt;

namespace platform::store_detail {

struct KeyHash {
    using is_transparent = void;
    size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
};
using EntryMap = std::unordered_map<std::string, StoreEntry, KeyHash, std::equal_to<>>;

class StoreFile {
public:
    enum class OpenResult { Opened, Damaged, Unusable };

    StoreFile() = default;
    ~StoreFile();
    StoreFile(const StoreFile&) = delete;
    StoreFile& operator=(const StoreFile&) = delete;

    // Opens or creates the file and loads every entry into `entries`. On Damaged or Unusable the
    // file is closed again and `error` says what is wrong.
    OpenResult Open(const std::filesystem::path& path, Durability durability, EntryMap& entries,
                    std::string& error);
    void Close();
    bool IsOpen() const { return db_ != nullptr; }

    Status Put(std::string_view key, const StoreEntry& entry);
    Status Erase(std::string_view key);
    Status EraseAll();

    Status Begin();
    Status Commit();
    void Rollback();

    // PRAGMA synchronous of the open connection (-1 when closed).
    int SynchronousLevel() const;
    // Keys of the rows the last Open left out because their type or value was invalid.
    const std::vector<std::string>& SkippedKeys() const { return skipped_; }

private:
    // The steps of Open, in order; each returns Opened to go on.
    OpenResult CheckPages(std::string& error);
    OpenResult CheckSchema(bool& hasTable, std::string& error);
    OpenResult LoadEntries(EntryMap& entries, std::string& error);
    OpenResult PrepareWrites(Durability durability, bool createTable, std::string& error);
    OpenResult Fail(int code, std::string& error, std::string_view what);
    Status Step(sqlite3_stmt* statement);
    Status Exec(const char* sql);

    sqlite3* db_ = nullptr;
    sqlite3_stmt* put_ = nullptr;
    sqlite3_stmt* erase_ = nullptr;
    sqlite3_stmt* eraseAll_ = nullptr;
    std::vector<std::string> skipped_;
};

// Renames a damaged store file (and its write-ahead journal) to a new unused name beside it and
// removes its shared-memory index. Returns the new path, or empty with `error` set.
std::filesystem::path MoveAside(const std::filesystem::path& path, std::string& error);

}  // namespace platform::store_detail

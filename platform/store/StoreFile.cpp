/*
 * Keeps the store's entries as rows of one SQLite table. Open checks the pages, then the schema,
 * loads the rows into the caller's map and only then prepares the file for writing; a failing step
 * ends the sequence and is sorted into damaged or unusable. Put, Erase and EraseAll run statements
 * that Open prepared, so they need it to have succeeded; they commit by themselves unless Begin
 * has started a transaction. Calls must not overlap, since the connection is opened without a
 * mutex of its own.
 */
#include "platform/store/detail/StoreFile.h"

#include <sqlite3.h>

#include <cmath>
#include <ctime>
#include <limits>
#include <system_error>

namespace platform::store_detail {

namespace {

// The low byte of an extended code is its primary code. SQLITE_IOERR_SHORT_READ is 522, and 522 &
// 0xff gives 10, the general SQLITE_IOERR, so it is compared in full; other I/O errors do not
// count as damage.
bool IsDamageCode(int code) {
    int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT ||
           code == SQLITE_IOERR_SHORT_READ;
}

// The value column has no declared type, so SQLite keeps what is bound as it is. LoadEntries
// depends on that: in a NUMERIC column the float 3.0 would become the integer 3 and its row would
// be skipped.
constexpr const char* kCreate =
    "CREATE TABLE entries(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value)"
    " WITHOUT ROWID";

}  // namespace

StoreFile::~StoreFile() { Close(); }

// Statements go before the connection, which would otherwise linger inside SQLite until the last
// of them is finalized. Finalizing null does nothing and the pointers are cleared, so repeated
// calls are harmless.
void StoreFile::Close() {
    sqlite3_finalize(put_);
    sqlite3_finalize(erase_);
    sqlite3_finalize(eraseAll_);
    put_ = erase_ = eraseAll_ = nullptr;
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
}

// Takes the message from the connection, so it must run before Close. The handle can be null when
// opening failed for want of memory; then the code's general text is used.
StoreFile::OpenResult StoreFile::Fail(int code, std::string& error, std::string_view what) {
    error = std::string(what) + ": " + (db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(code));
    return IsDamageCode(code) ? OpenResult::Damaged : OpenResult::Unusable;
}

StoreFile::OpenResult StoreFile::Open(const std::filesystem::path& path, Durability durability,
                                      EntryMap& entries, std::string& error) {
    Close();
    entries.clear();
    skipped_.clear();
    // Our own mutex serialises calls, so SQLite's per-connection mutex is not needed.
    int rc = sqlite3_open_v2(path.c_str(), &db_,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                             nullptr);
    // SQLite usually hands out a handle even when opening fails, so it has to be closed here as
    // well.
    if (rc != SQLITE_OK) {
        OpenResult result = Fail(rc, error, "cannot open the file");
        Close();
        return result;
    }
    // Without extended codes a short read would arrive as a plain I/O error and IsDamageCode would
    // miss it.
    sqlite3_extended_result_codes(db_, 1);

    // Read-only steps first, so that a damaged or foreign file is kept aside exactly as found;
    // only a file known to be ours is switched to the journal and written.
    bool hasTable = false;
    OpenResult result = CheckPages(error);
    if (result == OpenResult::Opened) result = CheckSchema(hasTable, error);
    if (result == OpenResult::Opened && hasTable) {
        result = LoadEntries(entries, error);
        if (result != OpenResult::Opened) entries.clear();  // no half-read store
    }
    // A file that reads but cannot be written (read-only) keeps its entries for this session.
    if (result == OpenResult::Opened) result = PrepareWrites(durability, !hasTable, error);
    if (result != OpenResult::Opened) Close();
    return result;
}

StoreFile::OpenResult StoreFile::CheckPages(std::string& error) {
    // Garbage fails at the first read of the header; a truncated or partly overwritten file may
    // still have a valid header, so every page is checked.
    std::string check;
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &statement, nullptr);
    // SQLITE_OK comes from the prepare and lets the first step run. A failed prepare skips the
    // loop, and its code reaches the check below.
    while (rc == SQLITE_OK || rc == SQLITE_ROW) {
        if ((rc = sqlite3_step(statement)) != SQLITE_ROW) break;
        // A sound file gives the single row "ok", otherwise the rows describe problems; the first
        // one is enough for the message.
        if (check.empty()) check = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
    }
    sqlite3_finalize(statement);
    if (rc != SQLITE_DONE) return Fail(rc, error, "cannot check the file");
    if (check != "ok") {
        error = "integrity check failed: " + check;
        return OpenResult::Damaged;
    }
    return OpenResult::Opened;
}

StoreFile::OpenResult StoreFile::CheckSchema(bool& hasTable, std::string& error) {
    // Our table, or an empty database that becomes ours; anything else is not our file.
    int others = 0;
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v2(db_, "SELECT name FROM sqlite_schema WHERE type='table'", -1,
                                &statement, nullptr);
    while (rc == SQLITE_OK || rc == SQLITE_ROW) {
        if ((rc = sqlite3_step(statement)) != SQLITE_ROW) break;
        std::string_view name = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        if (name == "entries") {
            hasTable = true;
        } else {
            ++others;
        }
    }
    sqlite3_finalize(statement);
    if (rc != SQLITE_DONE) return Fail(rc, error, "cannot read the schema");
    // One table besides entries is enough to make the file foreign, so a second table added to
    // this store's own schema would have to be accepted here too.
    if (others > 0) {
        error = "the file holds tables of another program";
        return OpenResult::Damaged;
    }
    return OpenResult::Opened;
}

StoreFile::OpenResult StoreFile::LoadEntries(EntryMap& entries, std::string& error) {
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v2(db_, "SELECT key, type, value FROM entries", -1, &statement,
                                nullptr);
    while (rc == SQLITE_OK || rc == SQLITE_ROW) {
        if ((rc = sqlite3_step(statement)) != SQLITE_ROW) break;
        const char* keyText = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        // The byte count is passed along so that a key containing a zero byte is not cut short.
        std::string key(keyText ? keyText : "", sqlite3_column_bytes(statement, 0));
        int type = sqlite3_column_int(statement, 1);
        // Read before the value is fetched as a number, because SQLite leaves the column type
        // undefined after a conversion.
        int stored = sqlite3_column_type(statement, 2);
        sqlite3_int64 number = sqlite3_column_int64(statement, 2);
        // The type numbers are the variant indexes that Put writes. The range is tested in 64
        // bits: 2147483648 is one past the int32_t maximum, so its row is skipped instead of
        // wrapping to a negative value.
        if (type == 0 && stored == SQLITE_INTEGER && number >= std::numeric_limits<int32_t>::min() &&
            number <= std::numeric_limits<int32_t>::max()) {
            entries[key] = static_cast<int32_t>(number);
        } else if (type == 1 && (stored == SQLITE_FLOAT || stored == SQLITE_NULL)) {
            // SQLite has no NaN and stores it as NULL, so a NULL of the float type is read back as
            // NaN.
            entries[key] = stored == SQLITE_NULL
                               ? std::numeric_limits<float>::quiet_NaN()
                               : static_cast<float>(sqlite3_column_double(statement, 2));
        } else if (type == 2 && stored == SQLITE_TEXT) {
            const char* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 2));
            entries[key] = std::string(text ? text : "", sqlite3_column_bytes(statement, 2));
        } else {
            // One bad row (written by another program, or a value out of its type's range) is
            // not a damaged file: the key reads as absent and the row stays as it is.
            skipped_.push_back(key);
        }
    }
    sqlite3_finalize(statement);
    if (rc != SQLITE_DONE) return Fail(rc, error, "cannot read the entries");
    return OpenResult::Opened;
}

StoreFile::OpenResult StoreFile::PrepareWrites(Durability durability, bool createTable,
                                               std::string& error) {
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v2(db_, "PRAGMA journal_mode=WAL", -1, &statement, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_step(statement);
    bool wal = rc == SQLITE_ROW &&
               std::string_view(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0))) ==
                   "wal";
    sqlite3_finalize(statement);
    if (rc != SQLITE_ROW) return Fail(rc, error, "cannot set the journal mode");
    if (!wal) {
        error = "cannot switch the file to a write-ahead journal";
        return OpenResult::Unusable;
    }

    // This setting belongs to the connection and is not stored in the file, so it is made at each
    // open.
    const char* sync = durability == Durability::PowerLoss ? "PRAGMA synchronous=FULL"
                                                           : "PRAGMA synchronous=NORMAL";
    if ((rc = sqlite3_exec(db_, sync, nullptr, nullptr, nullptr)) != SQLITE_OK) {
        return Fail(rc, error, "cannot set the sync mode");
    }
    if (createTable && (rc = sqlite3_exec(db_, kCreate, nullptr, nullptr, nullptr)) != SQLITE_OK) {
        return Fail(rc, error, "cannot create the table");
    }

    const char* put =
        "INSERT INTO entries(key, type, value) VALUES(?1, ?2, ?3)"
        " ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value";
    // SQLITE_OK is 0, so the chain goes on until the first failure and rc keeps that code.
    // Statements prepared before it are released by the Close in Open.
    if ((rc = sqlite3_prepare_v3(db_, put, -1, SQLITE_PREPARE_PERSISTENT, &put_, nullptr)) ||
        (rc = sqlite3_prepare_v3(db_, "DELETE FROM entries WHERE key = ?1", -1,
                                 SQLITE_PREPARE_PERSISTENT, &erase_, nullptr)) ||
        (rc = sqlite3_prepare_v3(db_, "DELETE FROM entries", -1, SQLITE_PREPARE_PERSISTENT,
                                 &eraseAll_, nullptr))) {
        return Fail(rc, error, "cannot prepare the statements");
    }
    return OpenResult::Opened;
}

Status StoreFile::Step(sqlite3_stmt* statement) {
    int rc = sqlite3_step(statement);
    Status done = rc == SQLITE_DONE ? Status::Ok() : Status::Failed(sqlite3_errmsg(db_));
    // The reset readies the statement for its next use. Clearing the bindings drops pointers to
    // the caller's buffers and returns parameters to NULL, which Put needs for NaN: without it,
    // saving 1.5 and then NaN would store 1.5 again.
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    return done;
}

// SQLITE_STATIC makes SQLite use the caller's bytes without a copy; they stay valid long enough
// because Step clears the bindings before this returns.
Status StoreFile::Put(std::string_view key, const StoreEntry& entry) {
    sqlite3_bind_text(put_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    // The index is the stored type number: 0 integer, 1 float, 2 string. Reordering the variant's
    // alternatives would make existing files read wrongly.
    sqlite3_bind_int(put_, 2, static_cast<int>(entry.index()));
    if (const auto* i = std::get_if<int32_t>(&entry)) {
        sqlite3_bind_int(put_, 3, *i);
    } else if (const auto* f = std::get_if<float>(&entry)) {
        if (!std::isnan(*f)) sqlite3_bind_double(put_, 3, *f);  // NaN stays NULL
    } else {
        const std::string& s = std::get<std::string>(entry);
        sqlite3_bind_text(put_, 3, s.data(), static_cast<int>(s.size()), SQLITE_STATIC);
    }
    return Step(put_);
}

Status StoreFile::Erase(std::string_view key) {
    sqlite3_bind_text(erase_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    return Step(erase_);
}

Status StoreFile::EraseAll() { return Step(eraseAll_); }

Status StoreFile::Exec(const char* sql) {
    char* message = nullptr;
    int rc = sqlite3_exec(db_, sql, nullptr, nullptr, &message);
    Status done = rc == SQLITE_OK ? Status::Ok() : Status::Failed(message ? message : sqlite3_errstr(rc));
    // The message is allocated by SQLite and has to be released with its own function, which
    // accepts null.
    sqlite3_free(message);
    return done;
}

// IMMEDIATE: the write lock is taken at the start, so the commit cannot fail for want of it.
Status StoreFile::Begin() { return Exec("BEGIN IMMEDIATE"); }

// A failure can leave the transaction open, so the caller follows it with Rollback.
Status StoreFile::Commit() { return Exec("COMMIT"); }

void StoreFile::Rollback() {
    if (sqlite3_get_autocommit(db_)) return;  // SQLite may already have rolled back on an error
    (void)Exec("ROLLBACK");
}

int StoreFile::SynchronousLevel() const {
    // -1 also comes back when the query itself fails.
    if (!db_) return -1;
    sqlite3_stmt* statement = nullptr;
    int level = -1;
    if (sqlite3_prepare_v2(db_, "PRAGMA synchronous", -1, &statement, nullptr) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW) {
        level = sqlite3_column_int(statement, 0);
    }
    sqlite3_finalize(statement);
    return level;
}

// Expects the connection to be closed, as Open leaves it after a Damaged result. An empty path
// means that the file was not moved.
std::filesystem::path MoveAside(const std::filesystem::path& path, std::string& error) {
    std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%dT%H%M%SZ", &utc);
    std::string base = path.string() + ".damaged-" + stamp;
    std::filesystem::path aside = base;
    // Both names must be free, because a rename replaces an existing target. A second damaged file
    // within the same second gets the suffix "-2".
    for (int n = 2; std::filesystem::exists(aside) ||
                    std::filesystem::exists(aside.string() + "-wal");
         ++n) {
        aside = base + "-" + std::to_string(n);
    }
    std::error_code code;
    std::filesystem::rename(path, aside, code);
    if (code) {
        error = code.message();
        return {};
    }
    std::filesystem::path wal = path.string() + "-wal";
    // SQLite looks for the journal under the database name plus "-wal". Moved along, it still
    // belongs to the kept file, whose latest commits it may hold; left behind, it would lie beside
    // the new store.
    if (std::filesystem::exists(wal)) std::filesystem::rename(wal, aside.string() + "-wal", code);
    std::filesystem::remove(path.string() + "-shm", code);  // an index only, rebuilt on open
    return aside;
}

}  // namespace platform::store_detail

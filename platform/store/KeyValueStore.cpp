/*
 * Keeps a typed map of string keys in memory and mirrors its changes to a file. Reads look at the
 * map alone; a write or delete goes to the file first and then to the map, which changes even when
 * the file refuses. The outermost transaction scope starts a transaction in the file and collects
 * old values in an undo list; its end either commits or plays the list back. A mutex guards this
 * state, and a scope holds it until it ends.
 */
#include "platform/store/KeyValueStore.h"

#include <mutex>
#include <optional>
#include <utility>
#include <vector>
#include <exception>
#include <system_error>

#include "platform/core/Log.h"
#include "platform/files/PersistentStorage.h"
#include "platform/store/detail/FileLock.h"
#include "platform/store/detail/StoreFile.h"

namespace platform {

using store_detail::EntryMap;
using store_detail::StoreEntry;
using store_detail::StoreFile;

// Apart from Write, the methods here expect the caller to hold the mutex already.
struct KeyValueStore::Impl {
    // Recursive because a Transaction keeps it locked while the same thread calls setters and
    // getters that lock it again.
    mutable std::recursive_mutex mutex;
    std::filesystem::path path;
    // Declared before the file so that it is destroyed after it: the database closes before
    // another process can get the lock.
    store_detail::FileLock lock;
    StoreFile file;
    EntryMap entries;

    // The open transaction: nesting depth, and the old value of every key it wrote, in write
    // order (absent = the key did not exist), to restore them when it is discarded.
    int depth = 0;
    bool cancelled = false;
    // The file's own transaction was started, so End owes it a commit or a rollback.
    bool fileBegun = false;
    // Set when the file refuses the begin or a write; later writes then skip the file and return
    // false, and End does not commit.
    bool fileFailed = false;
    std::vector<std::pair<std::string, std::optional<StoreEntry>>> undo;

    const StoreEntry* Find(std::string_view key) const {
        auto it = entries.find(key);
        return it == entries.end() ? nullptr : &it->second;
    }

    // Must run before the map changes, since it copies the current value. A key written twice gets
    // two records: for a = 1, then 2, then 3, the list holds 1 and 2.
    void Remember(std::string_view key) {
        if (depth == 0) return;
        const StoreEntry* old = Find(key);
        undo.emplace_back(std::string(key), old ? std::optional<StoreEntry>(*old) : std::nullopt);
    }

    // Whether a write goes to the file now: always outside a transaction; inside one only while
    // it is open in the file, so that after a refused write nothing more of it is committed.
    bool WritesFile() const { return file.IsOpen() && (depth == 0 || (fileBegun && !fileFailed)); }

    // Reports a refused write and returns false; inside a transaction it spoils the whole commit.
    bool Refused(const std::string& what, const std::string& error) {
        Log::Error("Key-value store " + path.string() + ": " + what + ": " + error);
        if (depth > 0) fileFailed = true;
        return false;
    }

    bool Write(std::string_view key, StoreEntry entry) {
        std::lock_guard guard(mutex);
        // False from the start when the transaction has lost its file side: the file is skipped
        // below, and the caller must learn that the value was not saved.
        bool saved = !(depth > 0 && file.IsOpen() && !WritesFile());
        // Outside a transaction the statement commits by itself, so the flush follows at once;
        // inside one it waits for the commit in End.
        if (WritesFile()) {
            if (Status written = file.Put(key, entry); !written)
                saved = Refused("cannot save '" + std::string(key) + "'", written.Error());
            else if (depth == 0)
                PersistentStorage::Flush();
        }
        Remember(key);
        auto it = entries.find(key);
        if (it == entries.end()) {
            entries.emplace(std::string(key), std::move(entry));
        } else {
            it->second = std::move(entry);
        }
        return saved;
    }

    void Begin() {
        // Inner scopes only raise the depth. It is already 1 when the file is asked below, which
        // lets Refused set fileFailed for a refused begin.
        if (depth++ > 0) return;
        cancelled = fileBegun = fileFailed = false;
        undo.clear();
        if (!file.IsOpen()) return;
        Status begun = file.Begin();
        fileBegun = begun.IsOk();
        if (!fileBegun) Refused("cannot start a transaction", begun.Error());
    }

    void End(bool discard) {
        // An inner scope that discards marks the whole transaction; the work waits until the depth
        // is back at 0.
        if (discard) cancelled = true;
        if (--depth > 0) return;
        if (cancelled) {
            if (fileBegun) file.Rollback();
            // Newest first, so that the oldest record of a key wins: for a = 1 overwritten by 2
            // and then 3, this puts back 2, then 1.
            for (auto it = undo.rbegin(); it != undo.rend(); ++it) {
                if (it->second) {
                    entries.insert_or_assign(it->first, std::move(*it->second));
                } else if (auto found = entries.find(it->first); found != entries.end()) {
                    // No old value means the transaction created the key, so undoing it removes
                    // the key.
                    entries.erase(found);
                }
            }
        } else if (fileBegun && !fileFailed) {
            if (Status committed = file.Commit(); !committed) {
                // A failed COMMIT can leave the file's transaction open, and the next BEGIN would
                // then fail. The map keeps the new values.
                file.Rollback();
                Refused("cannot commit a transaction", committed.Error());
            } else {
                PersistentStorage::Flush();
            }
        } else if (fileBegun) {
            file.Rollback();
        }
        if (fileFailed && !cancelled) {
            Log::Error("Key-value store " + path.string() +
                       ": the writes of a transaction were not saved; they are kept in memory for this session");
        }
        undo.clear();
        fileBegun = fileFailed = cancelled = false;
    }
};

namespace {

void RunInMemory(const std::filesystem::path& path, const std::string& why) {
    Log::Error("Key-value store " + path.string() + " cannot be used (" + why +
               "); values of this session are kept in memory only");
}

}  // namespace

// The lock must be held before the file is opened, because opening may create the file, switch its
// journal or lead to a damaged one being moved aside.
std::unique_ptr<KeyValueStore> KeyValueStore::Open(const std::filesystem::path& folder,
                                                   Durability durability) {
    auto impl = std::make_unique<Impl>();
    impl->path = folder / kFileName;
    std::error_code code;
    std::filesystem::create_directories(folder, code);
    if (code) {
        RunInMemory(impl->path, "cannot create the folder: " + code.message());
        return std::unique_ptr<KeyValueStore>(new KeyValueStore(std::move(impl)));
    }
    std::string error;
    switch (impl->lock.Acquire(folder / kLockFileName, error)) {
    case store_detail::FileLock::Result::HeldElsewhere:
        throw StoreInUseError("Key-value store " + impl->path.string() +
                              " is in use by another process");
    case store_detail::FileLock::Result::Failed:
        RunInMemory(impl->path, "cannot lock " + (folder / kLockFileName).string() + ": " + error);
        return std::unique_ptr<KeyValueStore>(new KeyValueStore(std::move(impl)));
    case store_detail::FileLock::Result::Locked:
        break;
    }

    StoreFile::OpenResult result = impl->file.Open(impl->path, durability, impl->entries, error);
    if (result == StoreFile::OpenResult::Damaged) {
        std::string moveError;
        std::filesystem::path aside = store_detail::MoveAside(impl->path, moveError);
        if (aside.empty()) {
            RunInMemory(impl->path, "the file is damaged (" + error +
                                        ") and cannot be moved aside: " + moveError);
            return std::unique_ptr<KeyValueStore>(new KeyValueStore(std::move(impl)));
        }
        Log::Error("Key-value store " + impl->path.string() + " is damaged (" + error +
                   "); it was kept as " + aside.string() + " and a new empty store was started");
        // The path is free now, so this creates a new file; Open also clears what the first try
        // left in the map and the skipped keys.
        result = impl->file.Open(impl->path, durability, impl->entries, error);
    }
    if (result != StoreFile::OpenResult::Opened) RunInMemory(impl->path, error);
    for (const std::string& key : impl->file.SkippedKeys()) {
        Log::Warning("Key-value store " + impl->path.string() + ": entry '" + key +
                     "' has an invalid type or value; it reads as absent until it is written again");
    }
    return std::unique_ptr<KeyValueStore>(new KeyValueStore(std::move(impl)));
}

KeyValueStore::KeyValueStore(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
// Defined here because Impl is incomplete in the header, where unique_ptr could not delete it.
KeyValueStore::~KeyValueStore() = default;

bool KeyValueStore::SetInt(std::string_view key, int32_t value) { return impl_->Write(key, value); }
bool KeyValueStore::SetFloat(std::string_view key, float value) { return impl_->Write(key, value); }
bool KeyValueStore::SetString(std::string_view key, std::string_view value) {
    return impl_->Write(key, std::string(value));
}

int32_t KeyValueStore::GetInt(std::string_view key, int32_t defaultValue) const {
    std::lock_guard guard(impl_->mutex);
    const StoreEntry* entry = impl_->Find(key);
    // Types are not converted: get_if gives null for another type, so a key holding the float 3.0
    // returns defaultValue.
    const int32_t* value = entry ? std::get_if<int32_t>(entry) : nullptr;
    return value ? *value : defaultValue;
}

int32_t KeyValueStore::GetInt(std::string_view key) const { return GetInt(key, 0); }

float KeyValueStore::GetFloat(std::string_view key, float defaultValue) const {
    std::lock_guard guard(impl_->mutex);
    const StoreEntry* entry = impl_->Find(key);
    const float* value = entry ? std::get_if<float>(entry) : nullptr;
    return value ? *value : defaultValue;
}

std::string KeyValueStore::GetString(std::string_view key, std::string_view defaultValue) const {
    std::lock_guard guard(impl_->mutex);
    const StoreEntry* entry = impl_->Find(key);
    const std::string* value = entry ? std::get_if<std::string>(entry) : nullptr;
    return value ? *value : std::string(defaultValue);
}

std::string KeyValueStore::GetString(std::string_view key) const { return GetString(key, {}); }

bool KeyValueStore::HasKey(std::string_view key) const {
    std::lock_guard guard(impl_->mutex);
    return impl_->Find(key) != nullptr;
}

StoreValueType KeyValueStore::TypeOf(std::string_view key) const {
    std::lock_guard guard(impl_->mutex);
    const StoreEntry* entry = impl_->Find(key);
    if (!entry) return StoreValueType::None;
    // None takes 0, so the variant index is shifted by one: a float has index 1 and becomes
    // StoreValueType::Float, which is 2. The enum must keep the order of the variant's
    // alternatives.
    return static_cast<StoreValueType>(entry->index() + 1);
}

size_t KeyValueStore::Count() const {
    std::lock_guard guard(impl_->mutex);
    return impl_->entries.size();
}

bool KeyValueStore::DeleteKey(std::string_view key) {
    std::lock_guard guard(impl_->mutex);
    bool saved = !(impl_->depth > 0 && impl_->file.IsOpen() && !impl_->WritesFile());
    // The file is asked without looking at the map first, so a row skipped at load as invalid is
    // removed too.
    if (impl_->WritesFile()) {
        if (Status erased = impl_->file.Erase(key); !erased)
            saved = impl_->Refused("cannot delete '" + std::string(key) + "'", erased.Error());
        else if (impl_->depth == 0)
            PersistentStorage::Flush();
    }
    if (auto it = impl_->entries.find(key); it != impl_->entries.end()) {
        impl_->Remember(key);
        impl_->entries.erase(it);
    }
    return saved;
}

bool KeyValueStore::DeleteAll() {
    std::lock_guard guard(impl_->mutex);
    bool saved = !(impl_->depth > 0 && impl_->file.IsOpen() && !impl_->WritesFile());
    if (impl_->WritesFile()) {
        if (Status erased = impl_->file.EraseAll(); !erased) saved = impl_->Refused("cannot delete all", erased.Error());
        else if (impl_->depth == 0) PersistentStorage::Flush();
    }
    if (impl_->depth > 0) {
        // The values can be moved because the map is cleared right after; the undo list holds them
        // until End.
        for (auto& [key, value] : impl_->entries) impl_->undo.emplace_back(key, std::move(value));
    }
    impl_->entries.clear();
    return saved;
}

// Needs no lock: the path is set in Open and not changed afterwards.
const std::filesystem::path& KeyValueStore::FilePath() const { return impl_->path; }

bool KeyValueStore::IsPersistent() const {
    std::lock_guard guard(impl_->mutex);
    return impl_->file.IsOpen();
}

int KeyValueStore::SynchronousLevel() const {
    std::lock_guard guard(impl_->mutex);
    return impl_->file.SynchronousLevel();
}

bool KeyValueStore::InTransaction() const {
    std::lock_guard guard(impl_->mutex);
    return impl_->depth > 0;
}

KeyValueStore::Transaction::Transaction(KeyValueStore& store)
    : store_(store), exceptionsAtStart_(std::uncaught_exceptions()) {
    // The destructor unlocks, so a scope must end on the thread that created it.
    store_.impl_->mutex.lock();
    store_.impl_->Begin();
}

KeyValueStore::Transaction::~Transaction() {
    // Counts are compared because a scope may be created while another exception is already
    // unwinding: it starts at 1 and, left normally, ends at 1, so it still commits.
    store_.impl_->End(std::uncaught_exceptions() > exceptionsAtStart_);
    store_.impl_->mutex.unlock();
}

void KeyValueStore::Transaction::Cancel() {
    std::lock_guard guard(store_.impl_->mutex);
    // Takes effect in End; writes made after this are still recorded and are undone with the rest.
    store_.impl_->cancelled = true;
}

bool KeyValueStore::Transaction::Cancelled() const {
    std::lock_guard guard(store_.impl_->mutex);
    return store_.impl_->cancelled;
}

}  // namespace platform

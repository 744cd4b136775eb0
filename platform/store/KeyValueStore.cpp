#include "platform/store/KeyValueStore.h"

#include <mutex>
#include <system_error>

#include "platform/core/Log.h"
#include "platform/store/detail/FileLock.h"
#include "platform/store/detail/StoreFile.h"

namespace platform {

using store_detail::EntryMap;
using store_detail::StoreEntry;
using store_detail::StoreFile;

struct KeyValueStore::Impl {
    mutable std::mutex mutex;
    std::filesystem::path path;
    store_detail::FileLock lock;
    StoreFile file;
    EntryMap entries;

    const StoreEntry* Find(std::string_view key) const {
        auto it = entries.find(key);
        return it == entries.end() ? nullptr : &it->second;
    }

    bool Write(std::string_view key, StoreEntry entry) {
        std::lock_guard guard(mutex);
        bool saved = true;
        if (file.IsOpen()) {
            Status written = file.Put(key, entry);
            saved = written.IsOk();
            if (!saved) {
                Log::Error("Key-value store " + path.string() + ": cannot save '" +
                           std::string(key) + "': " + written.Error());
            }
        }
        auto it = entries.find(key);
        if (it == entries.end()) {
            entries.emplace(std::string(key), std::move(entry));
        } else {
            it->second = std::move(entry);
        }
        return saved;
    }
};

namespace {

void RunInMemory(const std::filesystem::path& path, const std::string& why) {
    Log::Error("Key-value store " + path.string() + " cannot be used (" + why +
               "); values of this session are kept in memory only");
}

}  // namespace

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
        result = impl->file.Open(impl->path, durability, impl->entries, error);
    }
    if (result != StoreFile::OpenResult::Opened) RunInMemory(impl->path, error);
    return std::unique_ptr<KeyValueStore>(new KeyValueStore(std::move(impl)));
}

KeyValueStore::KeyValueStore(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
KeyValueStore::~KeyValueStore() = default;

bool KeyValueStore::SetInt(std::string_view key, int32_t value) { return impl_->Write(key, value); }
bool KeyValueStore::SetFloat(std::string_view key, float value) { return impl_->Write(key, value); }
bool KeyValueStore::SetString(std::string_view key, std::string_view value) {
    return impl_->Write(key, std::string(value));
}

int32_t KeyValueStore::GetInt(std::string_view key, int32_t defaultValue) const {
    std::lock_guard guard(impl_->mutex);
    const StoreEntry* entry = impl_->Find(key);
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
    return static_cast<StoreValueType>(entry->index() + 1);
}

size_t KeyValueStore::Count() const {
    std::lock_guard guard(impl_->mutex);
    return impl_->entries.size();
}

bool KeyValueStore::DeleteKey(std::string_view key) {
    std::lock_guard guard(impl_->mutex);
    Status erased = impl_->file.IsOpen() ? impl_->file.Erase(key) : Status::Ok();
    bool saved = erased.IsOk();
    if (!saved) {
        Log::Error("Key-value store " + impl_->path.string() + ": cannot delete '" +
                   std::string(key) + "': " + erased.Error());
    }
    if (auto it = impl_->entries.find(key); it != impl_->entries.end()) impl_->entries.erase(it);
    return saved;
}

bool KeyValueStore::DeleteAll() {
    std::lock_guard guard(impl_->mutex);
    Status erased = impl_->file.IsOpen() ? impl_->file.EraseAll() : Status::Ok();
    bool saved = erased.IsOk();
    if (!saved) Log::Error("Key-value store " + impl_->path.string() + ": cannot delete all: " + erased.Error());
    impl_->entries.clear();
    return saved;
}

const std::filesystem::path& KeyValueStore::FilePath() const { return impl_->path; }

bool KeyValueStore::IsPersistent() const {
    std::lock_guard guard(impl_->mutex);
    return impl_->file.IsOpen();
}

}  // namespace platform

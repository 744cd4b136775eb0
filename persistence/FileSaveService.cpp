/*
 * Stores each value in a file of its own, with the key used as the path. Saves go through
 * SaveTree, which prepares the folder, serializes into memory and replaces the file. Reads go
 * through LoadTree, and the typed loaders then check what kind of value came back. Deleting and
 * listing work on the files directly and need no serializer.
 */
#include "persistence/FileSaveService.h"

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>

#include "persistence/SaveConfig.h"
#include "persistence/ValueSurrogates.h"
#include "persistence/serial/RecordTree.h"
#include "platform/app/DataFolders.h"
#include "platform/core/Log.h"
#include "platform/files/AtomicFile.h"
#include "platform/reflect/FieldVisitor.h"
#include "platform/reflect/TypeRegistry.h"

namespace persistence {

namespace fs = std::filesystem;

namespace {

ISerializer& CurrentSerializer() {
    SaveConfig* config = SaveConfig::Instance();  // throws when the asset is missing
    if (!config || !config->Serializer()) throw SaveFileError("SaveConfig has no serializer");
    return *config->Serializer();
}

void CheckPath(const std::string& path) {
    if (path.empty()) throw SaveFileError("FileSaveService: the path is empty");
}

// The case numbers are positions in SaveValue's variant, so they must change with the order of its
// alternatives; the result is used only in log messages.
const char* KindOf(const SaveValue& value) {
    switch (value.Get().index()) {
        case 0: return "nothing";
        case 1: return "a boolean";
        case 2: return "an integer";
        case 5: return "a float";
        case 6: return "a text";
        case 14: return "an object";
        case 15: return "a list";
        default: return "another value";
    }
}

}  // namespace

void FileSaveService::VisitFields(platform::FieldVisitor& v) {
    v.Field("_folderName", _folderName);
    v.Field("_fileFormat", _fileFormat);
    v.Field("_saveGameFolder", _saveGameFolder);
}

std::string FileSaveService::GetDirectoryPath() const {
    fs::path base = _saveGameFolder == SaveGamePath::DataPath ? platform::DataFolders::ApplicationDataPath()
                                                              : platform::DataFolders::PersistentDataPath();
    return (base / _folderName).string();
}

std::string FileSaveService::GetFullPath(const std::string& fileName) const {
    // With the default settings, the name "slot1" becomes Saves/slot1.sav under the application
    // data folder.
    return (fs::path(GetDirectoryPath()) / (fileName + "." + _fileFormat)).string();
}

void FileSaveService::PrepareFolder() const {
    const fs::path folder = GetDirectoryPath();
    std::error_code error;
    fs::create_directories(folder, error);
    if (error) throw SaveFileError("FileSaveService: cannot create the save folder " + folder.string() + ": " + error.message());
    // Shared by all instances: insert succeeds only the first time a folder is seen, and the
    // canonical form lets different spellings of one path count as one.
    static std::set<fs::path> cleared;
    if (cleared.insert(fs::weakly_canonical(folder, error)).second) platform::AtomicFile::RemoveTemporaries(folder);
}

void FileSaveService::SaveTree(const std::string& path, const SaveValue& value) {
    CheckPath(path);
    PrepareFolder();
    // The key need not lie in the save folder, so temporaries beside the target are cleared too,
    // here on every save. A bare file name has no parent and skips this.
    if (fs::path parent = fs::path(path).parent_path(); !parent.empty()) platform::AtomicFile::RemoveTemporaries(parent);
    std::ostringstream bytes;
    CurrentSerializer().Serialize(value, bytes, TextEncoding::Default);
    platform::Status written = platform::AtomicFile::Write(path, bytes.str());
    if (!written) throw SaveFileError("FileSaveService: " + written.Error());
}

std::optional<SaveValue> FileSaveService::LoadTree(const std::string& path) {
    CheckPath(path);
    std::error_code error;
    // A directory, or a path that cannot be examined, counts as no file, just like a missing one.
    if (!fs::is_regular_file(path, error)) return std::nullopt;
    std::ifstream file(path, std::ios::binary);
    if (!file) throw SaveFileError("FileSaveService: cannot open " + path);
    return CurrentSerializer().Deserialize(file, TextEncoding::Default);
}

// Without a file the result is nullopt and the caller's default applies; with a value of another
// kind it is T{}. For example, LoadInt with default 7 gives 7 when the file is missing but 0 when
// it holds a text.
template <class T>
std::optional<T> FileSaveService::LoadAs(const std::string& key, const char* kind) {
    std::optional<SaveValue> tree = LoadTree(key);
    if (!tree) return std::nullopt;
    if (const T* value = tree->As<T>()) return *value;
    // An empty tree stays silent here: if the file was damaged, the serializer has logged it.
    if (!tree->IsNull())
        platform::Log::Error("FileSaveService: " + key + " holds " + KindOf(*tree) + ", not " + kind);
    return T{};
}

bool FileSaveService::HasKey(const std::string& key) {
    std::error_code error;
    // An empty key is simply absent here, while loading, saving or deleting with one throws.
    return !key.empty() && fs::is_regular_file(key, error);
}

void FileSaveService::DeleteKey(const std::string& key) {
    CheckPath(key);
    std::error_code error;
    fs::remove(key, error);
    // Deleting a key that has no file succeeds.
    if (error && error != std::errc::no_such_file_or_directory)
        throw SaveFileError("FileSaveService: cannot delete " + key + ": " + error.message());
}

void FileSaveService::DeleteAll() {
    const fs::path folder = GetDirectoryPath();
    std::error_code error;
    fs::directory_iterator it(folder, error);
    if (error) throw SaveFileError("FileSaveService: cannot list the save folder " + folder.string() + ": " + error.message());
    for (fs::directory_iterator end; it != end; it.increment(error)) {
        if (error) break;
        // Subfolders and their contents stay; only files directly in the folder are removed.
        if (!it->is_regular_file(error)) continue;
        fs::remove(it->path(), error);
        if (error) throw SaveFileError("FileSaveService: cannot delete " + it->path().string() + ": " + error.message());
    }
}

KeyEnumerator FileSaveService::GetAllKeys() {
    // Listed when the walk starts; temporaries of an unfinished write are not keys.
    auto files = std::make_shared<std::vector<std::string>>();
    std::error_code error;
    for (fs::directory_iterator it(GetDirectoryPath(), error), end; !error && it != end; it.increment(error))
        if (it->is_regular_file(error) && !platform::AtomicFile::IsTemporary(it->path())) files->push_back(it->path().string());
    // Directory order is unspecified, so sorting gives a repeatable walk.
    std::sort(files->begin(), files->end());
    // The enumerator owns the list through the shared pointer and moves its own index, so files
    // created later do not appear and a key deleted meanwhile is still returned.
    return KeyEnumerator([files, next = size_t{0}]() mutable -> std::optional<std::string> {
        if (next >= files->size()) return std::nullopt;
        return (*files)[next++];
    });
}

RawValue FileSaveService::LoadRaw(const std::string& key) {
    std::optional<SaveValue> tree = LoadTree(key);
    if (!tree) throw SaveFileError("FileSaveService: no save file at " + key);
    if (const auto* v = tree->As<int32_t>()) return *v;
    if (const auto* v = tree->As<float>()) return *v;
    if (const auto* v = tree->As<std::string>()) return *v;
    if (tree->IsNull()) return std::monostate{};
    // Kinds that RawValue cannot hold, such as a boolean, an object or a list, come back as JSON
    // text.
    return serial::ValueToRecordJson(*tree);
}

void FileSaveService::SaveRaw(const std::string& key, const RawValue& value) {
    // Every branch must return the same type for std::visit, hence the explicit SaveValue;
    // monostate becomes the empty value.
    SaveTree(key, std::visit([](const auto& v) -> SaveValue {
                     if constexpr (std::is_same_v<std::decay_t<decltype(v)>, std::monostate>) return {};
                     else return v;
                 },
                 value));
}

void FileSaveService::SaveInt(const std::string& key, int32_t value) { SaveTree(key, value); }
void FileSaveService::SaveFloat(const std::string& key, float value) { SaveTree(key, value); }
void FileSaveService::SaveString(const std::string& key, const std::string& value) { SaveTree(key, value); }
void FileSaveService::SaveRecord(const std::string& key, const std::string& json) {
    // The JSON is parsed first, so the serializer gets a value tree and not a text.
    SaveTree(key, serial::RecordJsonToValue(json));
}

int32_t FileSaveService::LoadInt(const std::string& key, int32_t defaultValue) {
    return LoadAs<int32_t>(key, "an integer").value_or(defaultValue);
}
float FileSaveService::LoadFloat(const std::string& key, float defaultValue) {
    return LoadAs<float>(key, "a float").value_or(defaultValue);
}
std::string FileSaveService::LoadString(const std::string& key, const std::string& defaultValue) {
    return LoadAs<std::string>(key, "a text").value_or(defaultValue);
}

std::string FileSaveService::LoadRecord(const std::string& key) {
    std::optional<SaveValue> tree = LoadTree(key);
    // Empty text makes ISaveService::Load return the caller's default, while the "{}" below is
    // parsed as a record without fields.
    if (!tree) return "";
    if (tree->Is<SaveObject>() || tree->Is<SaveList>() || ValueSurrogates().ForValue(*tree))
        return serial::ValueToRecordJson(*tree);
    // A damaged file (already logged by the serializer) or another kind of value: a default record.
    if (!tree->IsNull()) platform::Log::Error("FileSaveService: " + key + " holds " + KindOf(*tree) + ", not a record");
    return "{}";
}

}  // namespace persistence

SQUAD_REGISTER_ENUM(persistence::SaveGamePath, {persistence::SaveGamePath::PersistentDataPath, "PersistentDataPath"},
                    {persistence::SaveGamePath::DataPath, "DataPath"});
SQUAD_REGISTER_POLYMORPHIC(persistence::IRawSaveService, persistence::FileSaveService);

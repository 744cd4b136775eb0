#pragma once
// The file backend: each key is a file path and each value is written to its own file by the
// serializer of the current SaveConfig (looked up on every call, so a change takes effect at
// once). Save files lie directly in the save folder: GetFullPath(name) is
// <base>/<_folderName>/<name>.<_fileFormat>, the base being the application's data folder
// (DataPath, the default) or the persistent data folder.
//
// Writes replace a file whole (platform::AtomicFile): a crash mid-save leaves the old value or
// the new one. Temporaries a crash left behind are removed the first time a process uses the
// save folder, and GetAllKeys and DeleteAll never see them.
//
// Errors: a damaged or mistyped file reads as the serializer's empty value (0, empty text, a
// default record), logged by the serializer; file-system errors (an unwritable path, a missing
// file for LoadRaw, a missing save folder for DeleteAll, an empty path) throw SaveFileError.
// Main thread only.
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>

#include "persistence/ISaveService.h"
#include "persistence/ISerializer.h"
#include "persistence/SaveGamePath.h"

namespace persistence {

class SaveFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class FileSaveService : public IRawSaveService {
public:
    FileSaveService() = default;
    // "_folderName", "_fileFormat", "_saveGameFolder".
    void VisitFields(platform::FieldVisitor& v) override;

    std::string GetDirectoryPath() const;
    std::string GetFullPath(const std::string& fileName) const;

    // A value tree written with the current serializer; creates the save folder first.
    void SaveTree(const std::string& path, const SaveValue& value);
    // The value tree in the file, or nullopt when there is no file (the empty value when it is damaged).
    std::optional<SaveValue> LoadTree(const std::string& path);

    bool HasKey(const std::string& key) override;
    void DeleteKey(const std::string& key) override;
    void DeleteAll() override;
    KeyEnumerator GetAllKeys() override;

    RawValue LoadRaw(const std::string& key) override;
    void SaveRaw(const std::string& key, const RawValue& value) override;

    void SaveInt(const std::string& key, int32_t value) override;
    void SaveFloat(const std::string& key, float value) override;
    void SaveString(const std::string& key, const std::string& value) override;
    void SaveRecord(const std::string& key, const std::string& json) override;
    int32_t LoadInt(const std::string& key, int32_t defaultValue) override;
    float LoadFloat(const std::string& key, float defaultValue) override;
    std::string LoadString(const std::string& key, const std::string& defaultValue) override;
    std::string LoadRecord(const std::string& key) override;

private:
    std::string _folderName = "Saves";
    std::string _fileFormat = "sav";  // without the dot
    SaveGamePath _saveGameFolder = SaveGamePath::DataPath;

    // Creates the save folder and clears it of a crash's temporaries once per process.
    void PrepareFolder() const;
    // The file's tree with a value of the wanted kind, logging a mismatch; nullopt without a file.
    template <class T> std::optional<T> LoadAs(const std::string& key, const char* kind);
};

}  // namespace persistence

#pragma once
// Which base folder the file backend saves under.
namespace persistence {

enum class SaveGamePath {
    PersistentDataPath = 0,  // the per-user persistent data folder
    DataPath = 1,            // the application's own data folder
};

}  // namespace persistence

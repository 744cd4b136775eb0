#pragma once
// Saves the state of every SaveableEntity in the loaded scenes into one file of its own file
// backend, and hands each entity its part back on load. The file (GetFullPath(_key) of the
// backend, "<save folder>/SaveData.sav" by default) holds a plain map:
//   entity id            -> the entity's state (see SaveableEntity)
//   "lastSceneBuildIndex" -> the build index of the active scene when it was saved (not acted upon)
// Save merges into what the file holds, so entities absent from the scene keep their entries.
// A missing or damaged file counts as an empty collection. Two live entities with one id, and a
// saved id no entity has at load, are logged. Content wires buttons to the operations "Save" and
// "Load"; each is noted in the run journal once done.
#include <string>

#include "persistence/FileSaveService.h"
#include "platform/core/Component.h"

namespace persistence {

class SaveNode : public platform::Component {
public:
    static constexpr const char* kLastSceneBuildIndexKey = "lastSceneBuildIndex";

    void Save();
    void Load();

    // Where the collection is saved.
    std::string SavePath() const { return _backend.GetFullPath(_key); }

    void VisitFields(platform::FieldVisitor& v) override;

    std::string _key = "SaveData";
    FileSaveService _backend;

private:
    SaveObject LoadCollection();
};

}  // namespace persistence

#pragma once
// The three settings of the file backend as a plain record (no module reads it).
#include <string>

#include "persistence/SaveGamePath.h"
#include "platform/reflect/FieldVisitor.h"

namespace persistence {

struct FileSavingConfiguration {
    std::string FolderName = "Saves";
    std::string FileFormat = "sav";
    SaveGamePath SaveGameFolder = SaveGamePath::DataPath;

    void VisitFields(platform::FieldVisitor& v) {
        v.Field("FolderName", FolderName);
        v.Field("FileFormat", FileFormat);
        v.Field("SaveGameFolder", SaveGameFolder);
    }
};

}  // namespace persistence

#pragma once
// JSON Schemas (draft 2020-12) of every content kind, made from the reflection that loads them:
// scene and template files, each registered component type, each configuration asset type and
// each registered record type. Nothing is listed by hand: a type that joins a registry gets its
// schema the next time the schemas are written.
//
// Written below DIR:
//   Scene.schema.json, Template.schema.json, BuildList.schema.json
//   components/<Type>.schema.json   (a component object as it appears in "components")
//   configs/<Type>.schema.json      (a configuration asset file)
//   records/<Type>.schema.json      (a JSON record, e.g. saved progress)
#include <string>
#include <vector>

namespace app {

struct SchemaWriteResult {
    std::vector<std::string> files;  // relative to DIR, in writing order
};

// Throws std::runtime_error naming the file that could not be written.
SchemaWriteResult WriteSchemas(const std::string& dir);

// --write-schemas DIR: writes them and prints a summary; returns the exit code.
int RunWriteSchemas(const std::string& dir);

}  // namespace app

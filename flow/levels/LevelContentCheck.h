#pragma once
// Why the levels of the configuration cannot be played, in the words content validation prints
// and the game logs when it meets the level: "<file>: <JSON path>: <what is wrong>". The file is
// the one on disk below the content root (as Resources::Locate names it), the path points into it.
//
// A level cannot load when its template is missing or broken or has no LevelBase on its root (a
// scene level: when its build index names no scene). A level of the game (gameplay::Level) that
// loads is still unplayable without a finish (LevelFinish), without waypoints (the first path of
// its PlayerMovement has no child nodes) or without units (no child of PlayerUnits._unitsTrans
// carries a PlayerUnit). Main thread only.
#include <string>
#include <vector>

namespace platform {
class Component;
class SceneNode;
class Template;
}  // namespace platform

namespace flow {

class LevelDataBase;
class LevelsConfig;

// The file of the levels configuration, as messages name it.
std::string LevelsConfigFile();

// "" when the level of `data` loads, else why not. `data` is looked up in `config` for its path.
std::string LevelLoadProblem(const LevelsConfig& config, const LevelDataBase* data);

// "<config file>: <path of data>: ..." for level data of another kind than `expectedKind`.
std::string LevelDataKindProblem(const LevelsConfig& config, const LevelDataBase* data, const std::string& expectedKind);

// What keeps a loaded level template (read from `file`) from being played.
std::vector<std::string> LevelPlayProblems(const platform::Template& level, const std::string& file);

// Every problem of the configuration's levels: an empty main list, then for each level in list
// order the reason it does not load, or what keeps it from being played.
std::vector<std::string> CheckLevels(const LevelsConfig& config);

// The JSON path of a node of a template's tree ("/children/2/children/0"; "" for the root), with
// "/components/<i>" of `component` when given.
std::string TemplatePath(const platform::SceneNode& node, const platform::Component* component = nullptr);

}  // namespace flow

/*
 * Finds faults in the level configuration and in the level templates it names, and words each as
 * one line: the file, the path inside it and what is wrong. An empty string or list means that no
 * fault was found. CheckLevels takes the entries through LevelLoadProblem and, where they name a
 * template, on to LevelPlayProblems. LevelDataKindProblem only words a mismatch that its caller
 * has already detected. No state is kept between calls.
 */
#include "flow/levels/LevelContentCheck.h"

#include <filesystem>
#include <memory>

#include "flow/levels/LevelsConfig.h"
#include "gameplay/session/Level.h"
#include "gameplay/session/LevelFinish.h"
#include "gameplay/squad/PlayerMovement.h"
#include "gameplay/squad/PlayerUnit.h"
#include "gameplay/squad/PlayerUnits.h"
#include "platform/content/ContentError.h"
#include "platform/content/Template.h"
#include "platform/core/SceneNode.h"
#include "platform/resources/Resources.h"
#include "platform/scene/SceneManager.h"

namespace flow {

namespace {

using platform::Resources;

// The file a content path names, existing or not.
std::string FileOf(const std::string& contentPath) {
    std::string located = Resources::Locate(contentPath);
    if (!located.empty()) return located;
    // Nothing was located, so the message names the place under the content root where the .json
    // file would be.
    return (std::filesystem::path(Resources::ContentRoot()) / (contentPath + ".json")).string();
}

std::string Message(const std::string& file, const std::string& path, const std::string& what) {
    return file + ": " + (path.empty() ? "/" : path) + ": " + what;
}

// "/Tutorial/<i>" or "/Main/<i>" of the data in the configuration, "" when it is in neither list.
std::string PathInConfig(const LevelsConfig& config, const LevelDataBase* data) {
    // Compares addresses, so data must be the configuration's own object; an equal copy is not
    // found. Null matches the first empty slot, which is how an entry without data gets a path.
    for (size_t i = 0; i < config.Tutorial.size(); ++i)
        if (config.Tutorial[i].get() == data) return "/Tutorial/" + std::to_string(i);
    for (size_t i = 0; i < config.Main.size(); ++i)
        if (config.Main[i].get() == data) return "/Main/" + std::to_string(i);
    return "";
}

}  // namespace

std::string LevelsConfigFile() { return FileOf("Configs/LevelsConfig"); }

std::string TemplatePath(const platform::SceneNode& node, const platform::Component* component) {
    std::string path;
    // Climbs to the root and puts each step in front of the path. Component 1 on the third child
    // of the root's first child gives "/children/0/children/2/components/1"; the root itself adds
    // nothing.
    for (const platform::SceneNode* n = &node; n->Parent(); n = n->Parent()) {
        const platform::SceneNode& parent = *n->Parent();
        for (size_t i = 0; i < parent.ChildCount(); ++i)
            if (parent.GetChild(i) == n) path = "/children/" + std::to_string(i) + path;
    }
    if (component) {
        const auto& components = node.Components();
        for (size_t i = 0; i < components.size(); ++i)
            if (components[i].get() == component) path += "/components/" + std::to_string(i);
    }
    return path;
}

std::string LevelLoadProblem(const LevelsConfig& config, const LevelDataBase* data) {
    const std::string where = PathInConfig(config, data);
    // Must come before the casts: a null pointer fails both of them and would end as "no problem".
    if (!data) return Message(LevelsConfigFile(), where, "no level data");
    if (auto* byName = dynamic_cast<const ResourceNameLevelData*>(data)) {
        const std::string contentPath = "Levels/" + byName->PrefabName;
        std::shared_ptr<platform::Template> level;
        try {
            level = Resources::Load<platform::Template>(contentPath);
        } catch (const platform::ContentError& e) {
            // Loading names the file by its content path; validation by the file on disk.
            const std::string located = Resources::Locate(e.File());
            if (located.empty()) return e.what();
            return platform::ContentError(located, e.JsonPath(), e.Message()).what();
        }
        if (!level)
            return Message(LevelsConfigFile(), where + "/PrefabName", "no level template " + contentPath + ".json");
        // PrefabLevelManager::CreateLevel calls Init on the root's LevelBase without a null test,
        // so a template lacking one has to be caught here.
        if (!level->Root().GetComponent<gameplay::LevelBase>())
            return Message(FileOf(contentPath), "", "the level template has no LevelBase on its root node");
        return "";
    }
    if (auto* byScene = dynamic_cast<const SceneLevelData*>(data)) {
        const auto& scenes = platform::SceneManager::BuildList();
        // With three scenes in the build list the valid indices are 0 to 2. The scene itself is
        // not opened.
        if (byScene->BuildIndex < 0 || static_cast<size_t>(byScene->BuildIndex) >= scenes.size())
            return Message(LevelsConfigFile(), where + "/BuildIndex",
                           "no scene of build index " + std::to_string(byScene->BuildIndex) + " (the build list has " +
                               std::to_string(scenes.size()) + ")");
    }
    return "";
}

std::string LevelDataKindProblem(const LevelsConfig& config, const LevelDataBase* data, const std::string& expectedKind) {
    return Message(LevelsConfigFile(), PathInConfig(config, data),
                   "the level data is not a " + expectedKind + ", the kind the game scene's level manager loads");
}

std::vector<std::string> LevelPlayProblems(const platform::Template& level, const std::string& file) {
    std::vector<std::string> problems;
    const platform::SceneNode& root = level.Root();
    if (!root.GetComponent<gameplay::Level>()) return problems;  // other level kinds have no squad to check
    if (root.GetComponentsInChildren<gameplay::LevelFinish>(true).empty())
        problems.push_back(Message(file, "", "the level has no finish (no LevelFinish below its root)"));

    const auto movements = root.GetComponentsInChildren<gameplay::PlayerMovement>(true);
    if (movements.empty()) {
        problems.push_back(Message(file, "", "the level has no waypoints (no PlayerMovement below its root)"));
    } else {
        const gameplay::PlayerMovement& movement = *movements.front();
        const auto& paths = movement.AvailableMovePaths();
        // Only the first path of the first PlayerMovement is examined; an empty list and an unset
        // reference both count as no waypoints.
        const platform::SceneNode* path = paths.empty() ? nullptr : paths.front().Get();
        if (!path || path->ChildCount() == 0)
            problems.push_back(Message(file, TemplatePath(movement.Node(), &movement) + "/_availableMovePaths",
                                       "the level has no waypoints (its first path needs child nodes)"));
    }

    const auto squads = root.GetComponentsInChildren<gameplay::PlayerUnits>(true);
    if (squads.empty()) {
        problems.push_back(Message(file, "", "the level has no units (no PlayerUnits below its root)"));
    } else {
        const gameplay::PlayerUnits& squad = *squads.front();
        const platform::SceneNode* holder = squad._unitsTrans.Get();
        size_t units = 0;
        // Looks at the holder's direct children only. An unset holder skips the loop, leaves units
        // at 0 and is reported like an empty one.
        for (size_t i = 0; holder && i < holder->ChildCount(); ++i)
            if (holder->GetChild(i)->GetComponent<gameplay::PlayerUnit>()) ++units;
        if (units == 0)
            problems.push_back(Message(file, TemplatePath(squad.Node(), &squad) + "/_unitsTrans",
                                       "the level has no units (no child of the units holder carries a PlayerUnit)"));
    }
    return problems;
}

std::vector<std::string> CheckLevels(const LevelsConfig& config) {
    std::vector<std::string> problems;
    // Comes first on purpose of order: LevelDataOfKind in the level managers reports only the
    // front problem, and an empty main list should be the one it shows.
    if (config.Main.empty()) problems.push_back(Message(LevelsConfigFile(), "/Main", "the list of main levels is empty"));
    auto check = [&](const LevelDataBase* data) {
        // A level that cannot be loaded gets this one problem, since the play checks need its
        // template.
        if (std::string problem = LevelLoadProblem(config, data); !problem.empty()) {
            problems.push_back(std::move(problem));
            return;
        }
        if (auto* byName = dynamic_cast<const ResourceNameLevelData*>(data)) {
            const std::string contentPath = "Levels/" + byName->PrefabName;
            // LevelLoadProblem has just loaded this path and reported nothing, which is why the
            // result is dereferenced without a null test.
            auto level = Resources::Load<platform::Template>(contentPath);
            for (std::string& problem : LevelPlayProblems(*level, FileOf(contentPath))) problems.push_back(std::move(problem));
        }
    };
    for (const auto& data : config.Tutorial) check(data.get());
    for (const auto& data : config.Main) check(data.get());
    return problems;
}

}  // namespace flow

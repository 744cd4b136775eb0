#include "app/ContentValidator.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <set>
#include <nlohmann/json.hpp>

#include "flow/levels/LevelContentCheck.h"
#include "flow/levels/LevelsConfig.h"
#include "framework/config/DataAsset.h"
#include "framework/triggers/ActionWiring.h"
#include "platform/content/ContentError.h"
#include "platform/content/Template.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneNode.h"
#include "platform/graph/NodeGraph.h"
#include "platform/nav/NavGeometryCheck.h"
#include "platform/resources/Resources.h"
#include "platform/scene/SceneManager.h"

namespace app {

namespace fs = std::filesystem;

namespace {

// A template is one node object: it has node members and no "$type".
bool LooksLikeNodeTree(const nlohmann::json& j) {
    if (!j.is_object() || j.contains("$type")) return false;
    return j.contains("components") || j.contains("children") || j.contains("template");
}

// The build list as the scene manager reads it (its errors name the file and the entry), then a
// scene file for each name.
void CheckBuildList(const fs::path& file, const fs::path& root, std::vector<std::string>& errors) {
    const std::vector<std::string>& names = platform::SceneManager::BuildList();
    for (size_t i = 0; i < names.size(); ++i)
        if (!fs::exists(root / "Scenes" / (names[i] + ".json")))
            errors.push_back(file.string() + ": /scenes/" + std::to_string(i) + ": no scene file Scenes/" + names[i] +
                             ".json");
}

// Walkable geometry the navigation mesh cannot be built from (a floor scaled to nothing, an area
// beyond any level), named by the node and the JSON path of its component.
void CheckNavigation(const platform::Template& level, const fs::path& file, std::vector<std::string>& errors) {
    for (const platform::NavGeometryIssue& issue : platform::CheckNavGeometry(level.Root(), platform::NavBuildSettings{})) {
        std::string what = "node \"" + issue.node->Path() + "\"";
        if (issue.component) what += " (" + std::string(issue.component->TypeName()) + ")";
        std::string path = flow::TemplatePath(*issue.node, issue.component);
        errors.push_back(file.string() + ": " + (path.empty() ? "/" : path) + ": " + what + ": " + issue.message);
    }
}

// Actions whose settings cannot work or that fire themselves without end, named like the above.
// `rootPath` is the JSON path of the tree's root in its file ("" for a template, "/nodes/2" for a
// scene's third root).
void CheckActions(const platform::SceneNode& root, const std::string& rootPath, const fs::path& file,
                  std::vector<std::string>& errors) {
    for (const framework::ActionWiringIssue& issue : framework::CheckActionWiring(root)) {
        std::string path = rootPath + flow::TemplatePath(*issue.node, issue.component);
        if (!issue.field.empty()) path += "/" + issue.field;
        errors.push_back(file.string() + ": " + (path.empty() ? "/" : path) + ": node \"" + issue.node->Path() + "\" (" +
                         std::string(issue.component->TypeName()) + "): " + issue.message);
    }
}

// A node graph: every unknown node type or port, connection to a missing node and duplicate node
// identifier, with its JSON path.
void CheckGraph(const nlohmann::json& j, const std::string& text, const fs::path& file, std::vector<std::string>& errors) {
    std::string kind = j.is_object() && j.contains("$type") && j["$type"].is_string() ? j["$type"].get<std::string>() : "";
    const platform::GraphKind* graphKind = platform::GraphKinds::Find(kind);
    if (!graphKind) {
        errors.push_back(file.string() + ": /$type: no graph kind named \"" + kind + "\"");
        return;
    }
    std::unique_ptr<platform::NodeGraph> graph = graphKind->create();
    for (const platform::GraphProblem& p : platform::ReadGraph(text, file.string(), *graph))
        errors.push_back(file.string() + ": " + (p.path.empty() ? "/" : p.path) + ": " + p.message);
}

void CheckFile(const fs::path& file, const fs::path& root, std::vector<std::string>& errors) {
    fs::path rel = fs::relative(file, root);
    try {
        std::string text = platform::Resources::ReadFile(file.string());
        if (rel.generic_string() == "Scenes/build.json") {
            CheckBuildList(file, root, errors);
        } else if (rel.begin()->string() == "Scenes") {
            platform::SceneManager::ValidateScene(file.stem().string(), [&](const platform::Scene& scene) {
                for (size_t i = 0; i < scene.RootCount(); ++i)
                    CheckActions(*scene.GetRoot(i), "/nodes/" + std::to_string(i), file, errors);
            });
        } else {
            nlohmann::json j;
            try {
                j = nlohmann::json::parse(text);
            } catch (const std::exception& e) {
                throw platform::ContentError(file.string(), "", std::string("malformed JSON (") + e.what() + ")");
            }
            bool graphKind = j.is_object() && j.contains("$type") && j["$type"].is_string() &&
                             platform::GraphKinds::Find(j["$type"].get<std::string>());
            if (rel.begin()->string() == "Graphs" || graphKind) {
                CheckGraph(j, text, file, errors);
                return;
            }
            if (LooksLikeNodeTree(j)) {
                std::shared_ptr<platform::Template> tree = platform::Template::FromJson(text, file.string());
                CheckNavigation(*tree, file, errors);
                CheckActions(tree->Root(), "", file, errors);
                return;
            }
            std::string kind = j.is_object() && j.contains("$type") && j["$type"].is_string()
                                   ? j["$type"].get<std::string>()
                                   : file.stem().string();
            const framework::DataAssetType* type = framework::DataAssetTypes::Find(kind);
            if (!type || !type->create) {
                // Only configuration assets are named by their file; elsewhere an unnamed kind is a
                // plain data file that some code reads by path.
                if (rel.begin()->string() == "Configs")
                    errors.push_back(file.string() + ": /: no configuration type named \"" + kind + "\"");
                return;
            }
            std::shared_ptr<framework::DataAsset> asset = type->create();
            type->read(text, *asset, file.string());
            // Levels that do not load or cannot be played leave the game without a game.
            if (auto* levels = dynamic_cast<const flow::LevelsConfig*>(asset.get()))
                for (std::string& problem : flow::CheckLevels(*levels)) errors.push_back(std::move(problem));
        }
    } catch (const platform::ContentError& e) {
        errors.push_back(e.what());
    } catch (const std::exception& e) {
        errors.push_back(file.string() + ": " + e.what());
    }
}

}  // namespace

ContentCheckResult ValidateContent(const std::string& contentRoot) {
    ContentCheckResult result;
    fs::path root(contentRoot);
    if (!fs::is_directory(root)) {
        result.errors.push_back(contentRoot + ": not a content folder");
        return result;
    }
    platform::EngineSettings settings;
    settings.contentRoot = contentRoot;
    platform::Engine engine(settings);  // templates and scenes are built aside, inside an engine
    std::vector<fs::path> files;
    for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it) {
        // Editor folders (.vscode, the schemas written for it) are not game content.
        if (it->is_directory() && it->path().filename().string().starts_with(".")) {
            it.disable_recursion_pending();
            continue;
        }
        if (it->is_regular_file() && it->path().extension() == ".json") files.push_back(it->path());
    }
    std::sort(files.begin(), files.end());
    for (const fs::path& file : files) {
        ++result.filesChecked;
        CheckFile(file, root, result.errors);
    }
    // A broken level template is met both as a file and as a level of the configuration.
    std::set<std::string> seen;
    std::erase_if(result.errors, [&](const std::string& e) { return !seen.insert(e).second; });
    return result;
}

std::vector<std::string> CheckContentFile(const std::string& contentRoot, const std::string& file) {
    std::vector<std::string> errors;
    CheckFile(fs::path(file), fs::path(contentRoot), errors);
    std::set<std::string> seen;
    std::erase_if(errors, [&](const std::string& e) { return !seen.insert(e).second; });
    return errors;
}

int RunContentValidation(const std::string& contentRoot) {
    ContentCheckResult result = ValidateContent(contentRoot);
    for (const std::string& e : result.errors) std::printf("%s\n", e.c_str());
    std::printf("%d content files checked, %zu errors\n", result.filesChecked, result.errors.size());
    return result.errors.empty() ? 0 : 1;
}

}  // namespace app

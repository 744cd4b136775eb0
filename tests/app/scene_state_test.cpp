// Saveable scene state through the game executable: the scene-state demo scene's nodes move while
// it runs; its Save button writes their state, and its Load button, pressed in a later start over
// the same save folder, puts every node back. The report lists where every saveable entity stood
// right after each save and load. A scene whose entities share an id, and a saved entity the
// scene no longer has, each give a clear log line.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "helpers/GameContent.h"
#include "helpers/GameProcess.h"
#include "helpers/TempFolder.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kScene = "SceneStateDemo";
constexpr const char* kSaveButton = "Canvas/SaveButton";
constexpr const char* kLoadButton = "Canvas/LoadButton";

class SceneStateRuns : public ::testing::Test {
protected:
    // Runs the demo scene headless for `frames` frames over `saveDir`, pressing `button` in the
    // last frame; the report of the run. `content` is another content folder, or empty.
    nlohmann::json Run(const fs::path& saveDir, int frames, const char* button, const fs::path& content = {}) {
        const fs::path input = folder.Path() / "input.txt", report = folder.Path() / "report.json";
        std::ofstream(input, std::ios::trunc) << frames << " click " << button << "\n";
        std::vector<std::string> args = {"--headless", "--scene", kScene, "--frames", std::to_string(frames),
                                         "--save-dir", saveDir.string(), "--input", input.string(),
                                         "--report", report.string()};
        if (!content.empty()) args.insert(args.end(), {"--content", content.string()});
        squad_test::GameRun run = squad_test::RunGame(args);
        EXPECT_EQ(run.exitCode, 0) << run.output;
        std::stringstream text;
        text << std::ifstream(report).rdbuf();
        nlohmann::json parsed = nlohmann::json::parse(text.str(), nullptr, false);
        EXPECT_FALSE(parsed.is_discarded()) << "no report:\n" << run.output;
        return parsed;
    }

    // The one scene-state entry of a run that pressed one button.
    static nlohmann::json OnlySceneState(const nlohmann::json& report, const char* event) {
        const nlohmann::json states = report.value("sceneStates", nlohmann::json::array());
        EXPECT_EQ(states.size(), 1u) << report.dump(2);
        if (states.size() != 1) return nlohmann::json::object();
        EXPECT_EQ(states[0]["event"], event);
        return states[0];
    }

    // A copy of the shipped content whose demo scene has one text replaced.
    fs::path EditedContent(const std::string& from, const std::string& to) {
        const fs::path root = folder.Path() / "content";
        fs::copy(squad_test::GameContentDir(), root, fs::copy_options::recursive);
        const fs::path scene = root / "Scenes" / (std::string(kScene) + ".json");
        std::stringstream text;
        text << std::ifstream(scene).rdbuf();
        std::string json = text.str();
        const size_t at = json.find(from);
        EXPECT_NE(at, std::string::npos) << "the shipped scene changed: no " << from;
        if (at != std::string::npos) json.replace(at, from.size(), to);
        std::ofstream(scene, std::ios::trunc) << json;
        return root;
    }

    fs::path Saves() const { return folder.Path() / "saves"; }

    squad_test::TempFolder folder;
};

using Entities = std::map<std::string, nlohmann::json>;

// The entities of a scene-state entry by id.
Entities ById(const nlohmann::json& state) {
    Entities entities;
    for (const auto& entity : state.value("entities", nlohmann::json::array())) entities[entity["id"]] = entity;
    return entities;
}

// The largest difference between two placements' numbers.
double PlacementDistance(const nlohmann::json& a, const nlohmann::json& b) {
    double largest = 0;
    for (const char* member : {"localPosition", "localRotation", "localScale"}) {
        if (a[member].size() != b[member].size()) return 1e9;
        for (size_t i = 0; i < a[member].size(); ++i)
            largest = std::max(largest, std::abs(a[member][i].get<double>() - b[member][i].get<double>()));
    }
    return largest;
}

void ExpectBackInPlace(const Entities& saved, const Entities& loaded, const std::string& id) {
    ASSERT_TRUE(saved.count(id) && loaded.count(id)) << id;
    EXPECT_EQ(loaded.at(id)["node"], saved.at(id)["node"]);
    EXPECT_LT(PlacementDistance(saved.at(id), loaded.at(id)), 1e-5) << id << " saved " << saved.at(id).dump()
                                                                     << ", loaded " << loaded.at(id).dump();
}

}  // namespace

TEST_F(SceneStateRuns, ARestartedGameLoadsEveryNodeBackWhereItWasSaved) {
    const nlohmann::json first = Run(Saves(), 120, kSaveButton);
    const nlohmann::json saved = OnlySceneState(first, "saved");
    EXPECT_TRUE(fs::is_regular_file(saved.value("file", ""))) << saved.dump(2);
    EXPECT_EQ(fs::path(saved.value("file", "")).parent_path(), Saves() / "Saves");
    const auto savedEntities = ById(saved);
    ASSERT_EQ(savedEntities.size(), 3u) << saved.dump(2);

    // A later start over the same folder loads earlier in its run, when the nodes stand elsewhere.
    const nlohmann::json second = Run(Saves(), 30, kLoadButton);
    const auto loaded = ById(OnlySceneState(second, "loaded"));
    EXPECT_EQ(loaded.size(), 3u);
    for (const char* id : {"cart", "saw", "crate"}) ExpectBackInPlace(savedEntities, loaded, id);
    for (const nlohmann::json* report : {&first, &second}) {
        EXPECT_EQ((*report)["errors"], nlohmann::json::array()) << report->dump(2);
        EXPECT_EQ((*report)["warnings"], nlohmann::json::array()) << report->dump(2);
    }

    // The same press without a save file changes nothing (and logs nothing): there the moving
    // nodes are far from their saved places.
    const nlohmann::json control = Run(folder.Path() / "fresh-saves", 30, kLoadButton);
    const auto unsaved = ById(OnlySceneState(control, "loaded"));
    EXPECT_EQ(control["warnings"], nlohmann::json::array()) << control.dump(2);
    for (const char* moving : {"cart", "saw", "crate"}) {  // the saw turns, the others walk
        ASSERT_TRUE(unsaved.count(moving)) << moving;
        EXPECT_GT(PlacementDistance(savedEntities.at(moving), unsaved.at(moving)), 0.3) << moving;
    }
}

TEST_F(SceneStateRuns, EntitiesSharingAnIdAreNamedWhenTheSceneIsSaved) {
    const fs::path content = EditedContent(R"("_id": "saw")", R"("_id": "cart")");
    const nlohmann::json report = Run(Saves(), 60, kSaveButton, content);
    OnlySceneState(report, "saved");
    EXPECT_EQ(report["errors"],
              nlohmann::json::array({R"(SaveNode: more than one entity has the id "cart"; the state of Saw replaces the other)"}))
        << report.dump(2);
}

TEST_F(SceneStateRuns, ASavedEntityTheSceneNoLongerHasIsNamedAtLoadAndTheOthersComeBack) {
    const auto saved = ById(OnlySceneState(Run(Saves(), 120, kSaveButton), "saved"));
    // A later version of the scene whose saw is no longer a saveable entity.
    const fs::path content = EditedContent(R"({ "type": "SaveableEntity", "_id": "saw" },)", "");
    const nlohmann::json report = Run(Saves(), 30, kLoadButton, content);
    const auto loaded = ById(OnlySceneState(report, "loaded"));
    EXPECT_EQ(report["warnings"],
              nlohmann::json::array({R"(SaveNode: no entity with the id "saw" is loaded; its saved state is kept)"}))
        << report.dump(2);
    EXPECT_EQ(report["errors"], nlohmann::json::array()) << report.dump(2);
    EXPECT_EQ(loaded.count("saw"), 0u);
    ExpectBackInPlace(saved, loaded, "cart");
    ExpectBackInPlace(saved, loaded, "crate");
}

// --validate-content on the shipped content and on broken copies of it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "helpers/GameContent.h"
#include "helpers/GameProcess.h"
#include "helpers/TempFolder.h"

namespace fs = std::filesystem;

// The space in front of the zero matters: " 0 errors" does not match a summary such as "10
// errors", which a search for "0 errors" would let through.
TEST(ValidateContent, PassesOnTheShippedContent) {
    squad_test::GameRun run = squad_test::RunGame({"--validate-content"});
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find(" 0 errors"), std::string::npos) << run.output;
}

// The faults go into a copy of the content in a temporary folder, so the shipped files stay as
// they are for the other tests. One new prefab is valid JSON with an unknown component type, the
// other stops in the middle of an array. Both must be counted, so one bad file may not end the run
// before the next is read.
TEST(ValidateContent, NamesTheFileAndPathOfEachBrokenFile) {
    squad_test::TempFolder tmp;
    fs::path root = tmp.Path() / "content";
    fs::copy(squad_test::GameContentDir(), root, fs::copy_options::recursive);
    fs::create_directories(root / "Prefabs");
    // The stream is a temporary that closes at the end of the statement, so the text is on disk
    // before the game process starts. The same holds for the other files written this way.
    std::ofstream(root / "Prefabs" / "Broken.json") << R"({ "name": "B", "components": [{ "type": "NoSuchComponent" }] })";
    std::ofstream(root / "Prefabs" / "Malformed.json") << R"({ "name": "M", "children": [ )";

    // Passing --content points the run at the edited copy instead of the shipped folder.
    squad_test::GameRun run = squad_test::RunGame({"--validate-content", "--content", root.string()});
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_NE(run.output.find("Broken.json: /components/0"), std::string::npos) << run.output;
    // For text that does not parse only the file name is required, as there is no component to
    // point to.
    EXPECT_NE(run.output.find("Malformed.json"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("2 errors"), std::string::npos) << run.output;
}

// Each case overwrites the build list with a good first entry and a bad second one, so the error
// has to name index 1. That shows the path counts from zero and points to the entry itself, not
// just to the list.
TEST(ValidateContent, ABuildListEntryWithoutASceneFileOrOfTheWrongKindIsNamed) {
    struct Case {
        const char* list;
        const char* expected;
    };
    // The first list is well formed but names a scene that has no file; the second has a number
    // where a name belongs. Each must get its own message.
    const Case cases[] = {
        {R"({"scenes": ["Boot", "Nowhere"]})", "build.json: /scenes/1: no scene file Scenes/Nowhere.json"},
        {R"({"scenes": ["Boot", 3]})", "build.json: /scenes/1: expected a scene name"},
    };
    for (const Case& c : cases) {
        // Every case gets a folder of its own, so the list written by one cannot affect the next.
        squad_test::TempFolder tmp;
        fs::path root = tmp.Path() / "content";
        fs::copy(squad_test::GameContentDir(), root, fs::copy_options::recursive);
        std::ofstream(root / "Scenes" / "build.json", std::ios::trunc) << c.list;
        squad_test::GameRun run = squad_test::RunGame({"--validate-content", "--content", root.string()});
        EXPECT_EQ(run.exitCode, 1) << c.list << "\n" << run.output;
        EXPECT_NE(run.output.find(c.expected), std::string::npos) << c.list << "\n" << run.output;
    }
}

namespace {

// A copy of the shipped content with one text replaced in one file.
struct ContentEdit {
    // Becomes the last part of the test's name, so it must be unique in the table and hold only
    // letters and digits.
    const char* name;
    // Relative to the content root.
    const char* file;
    // Must stand in the shipped file exactly as written here, spaces included. Only its first
    // occurrence is replaced.
    const char* from;
    // Has to leave the file valid JSON, trailing commas included; otherwise the run would report a
    // parse error instead of the fault meant here.
    const char* to;
    const char* expected;  // part of the printed error
    // The total for the whole run, which can be more than the one error whose text is checked: the
    // floor scaled to zero gives 2.
    int errors;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ContentEdit. Without it a failing case would be printed as the raw bytes of the struct.
void PrintTo(const ContentEdit& c, std::ostream* out) { *out << c.name; }

// Each row makes one small change that still parses but leaves a level that cannot be played.
// NoMainLevels, for instance, renames the key "Main" to "Unused": the list is still in the file,
// but the validator finds none under the name it reads and reports it as empty. A row depends on
// the wording of the shipped file, so editing that file may mean updating the row.
const ContentEdit kUnplayable[] = {
    {"FloorScaledToZero", "Levels/Tutorial1.json", R"("name": "Floor", "layer": "Floor", "position": [0, -0.5, 12],)",
     R"("name": "Floor", "layer": "Floor", "position": [0, -0.5, 12], "scale": [0, 0, 0],)",
     R"(Tutorial1.json: /children/0/components/1: node "Tutorial1/Floor" (NavWalkable): walkable surface without area)", 2},
    {"HugeWalkableArea", "Levels/Tutorial1.json", R"({ "type": "NavWalkable", "shape": "Box", "size": [12, 1, 32] })",
     R"({ "type": "NavWalkable", "shape": "Box", "size": [1e30, 1, 1e30] })",
     R"(Tutorial1.json: /children/0/components/1: node "Tutorial1/Floor" (NavWalkable): walkable surface out of range)", 1},
    {"LevelNameWithoutALevel", "Configs/LevelsConfig.json", R"("PrefabName": "Level2")", R"("PrefabName": "Level9")",
     "LevelsConfig.json: /Main/1/PrefabName: no level template Levels/Level9.json", 1},
    {"NoMainLevels", "Configs/LevelsConfig.json", R"("Main": [)", R"("Unused": [)",
     "LevelsConfig.json: /Main: the list of main levels is empty", 1},
    {"LevelWithoutWaypoints", "Levels/Tutorial1.json", R"("_availableMovePaths": ["Path"])", R"("_availableMovePaths": [])",
     "Tutorial1.json: /children/2/components/1/_availableMovePaths: the level has no waypoints", 1},
    {"LevelWithoutAFinish", "Levels/Tutorial1.json", R"("template": "Prefabs/Finish")", R"("template": "Prefabs/DamageVolume")",
     "Tutorial1.json: /: the level has no finish", 1},
    {"LevelWithoutUnits", "Levels/Tutorial1.json", R"("_unitsTrans": "Units")", R"("_unitsTrans": "Hazards")",
     "Tutorial1.json: /children/2/components/2/_unitsTrans: the level has no units", 1},
};

// Adds nothing to the base; it only gives the parameterised test a name and its parameter type.
class UnplayableContent : public ::testing::TestWithParam<ContentEdit> {};

}  // namespace

// Runs once for each row: copies the content, replaces the text in one file, validates the copy,
// then checks the exit code, the message and the error total.
TEST_P(UnplayableContent, IsRefusedNamingTheFileAndPath) {
    const ContentEdit& c = GetParam();
    squad_test::TempFolder tmp;
    fs::path root = tmp.Path() / "content";
    fs::copy(squad_test::GameContentDir(), root, fs::copy_options::recursive);
    std::string text;
    {
        // The inner block closes this stream before the same file is opened again for writing
        // below.
        std::ifstream in(root / c.file);
        std::stringstream buffer;
        buffer << in.rdbuf();
        text = buffer.str();
    }
    // A missing text has to stop the test here, hence ASSERT: replace() throws when given npos,
    // and an unedited copy would say nothing about the row.
    const size_t at = text.find(c.from);
    ASSERT_NE(at, std::string::npos) << "the shipped " << c.file << " changed: " << c.from;
    text.replace(at, std::string(c.from).size(), c.to);
    std::ofstream(root / c.file, std::ios::trunc) << text;

    squad_test::GameRun run = squad_test::RunGame({"--validate-content", "--content", root.string()});
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_NE(run.output.find(c.expected), std::string::npos) << run.output;
    // The leading comma and space pin the whole number, so ", 1 error" does not match ", 11
    // errors". Leaving off the plural lets the same search fit both "1 error" and "2 errors".
    EXPECT_NE(run.output.find(", " + std::to_string(c.errors) + " error"), std::string::npos) << run.output;
}

// Without the name function the cases would be numbered; with it a failure reads as, say,
// FloorScaledToZero.
INSTANTIATE_TEST_SUITE_P(Table, UnplayableContent, ::testing::ValuesIn(kUnplayable),
                         [](const auto& param) { return std::string(param.param.name); });

// Covers values out of range, unset references, an empty choice list, a target that does not exist
// and actions that fire each other in a circle, all in a single run over three added files.
TEST(ValidateContent, TriggerActionsThatCannotWorkAreNamedByFileAndPath) {
    squad_test::TempFolder tmp;
    fs::path root = tmp.Path() / "content";
    fs::copy(squad_test::GameContentDir(), root, fs::copy_options::recursive);
    fs::create_directories(root / "Prefabs");
    // The children are told apart by index in the expected paths: 0 is Cool, 1 is Loop, 2 is
    // Later, 3 is Pick. Loop has two faults, an unset first action and a series that reaches
    // itself through the toggle. Later has the same circle but with a delayed action in it, and
    // must not be reported. Inserting a child shifts the paths below.
    std::ofstream(root / "Prefabs" / "Wiring.json") << R"({ "name": "W", "children": [
        { "name": "Cool", "components": [{ "type": "CooldownAction", "Delay": -2 }] },
        { "name": "Loop", "components": [
          { "type": "SeriesAction", "_actions": [null, "Loop:ToggleAction"] },
          { "type": "ToggleAction", "_enabledAction": "Loop:SeriesAction" } ] },
        { "name": "Later", "components": [
          { "type": "SeriesAction", "_actions": ["Later:DelayedAction"] },
          { "type": "DelayedAction", "_action": "Later:SeriesAction" } ] },
        { "name": "Pick", "components": [{ "type": "RandomSampleAction" }, { "type": "RandomChanceAction", "PercentageChance": 150 }] } ] })";
    // Scene files are checked alike, each root at its place in "nodes".
    std::ofstream(root / "Scenes" / "Wired.json")
        << R"({ "nodes": [{ "name": "A" }, { "name": "B", "components": [{ "type": "CooldownAction", "Delay": -1 }] }] })";
    // The target names a node that the prefab does not contain.
    std::ofstream(root / "Prefabs" / "Dangling.json")
        << R"({ "name": "D", "components": [{ "type": "SetActiveAction", "_targetNode": "Nowhere" }] })";

    squad_test::GameRun run = squad_test::RunGame({"--validate-content", "--content", root.string()});
    EXPECT_EQ(run.exitCode, 1) << run.output;
    // The messages may come in any order, as each is searched for on its own. A node is named by
    // its path from the root: "W/Cool" lies under the prefab's root W, while "B" is itself a root
    // of the scene.
    for (const char* expected : {
             "Wiring.json: /children/0/components/0/Delay: node \"W/Cool\" (CooldownAction): a cool-down cannot be negative, got -2",
             "Wiring.json: /children/1/components/0/_actions/0: node \"W/Loop\" (SeriesAction): no action set",
             "Wiring.json: /children/1/components/0: node \"W/Loop\" (SeriesAction): fires itself before it returns, without end: "
             "Loop:SeriesAction -> Loop:ToggleAction -> Loop:SeriesAction",
             "Wiring.json: /children/3/components/0/_actions: node \"W/Pick\" (RandomSampleAction): no action to choose from",
             "Wiring.json: /children/3/components/1/PercentageChance: node \"W/Pick\" (RandomChanceAction): a chance is 0 to 100, got 150",
             "Dangling.json: /components/0/_targetNode",
             "Wired.json: /nodes/1/components/0/Delay: node \"B\" (CooldownAction): a cool-down cannot be negative, got -1"})
        EXPECT_NE(run.output.find(expected), std::string::npos) << expected << "\n" << run.output;
    // A delay breaks the loop: the series and the delayed action firing each other is fine.
    EXPECT_EQ(run.output.find("W/Later"), std::string::npos) << run.output;
}

// One graph holds four independent faults, and all of them must come out of one run, so the check
// has to carry on after each.
TEST(ValidateContent, NamesEveryProblemOfANodeGraph) {
    squad_test::TempFolder tmp;
    fs::path root = tmp.Path() / "content";
    fs::copy(squad_test::GameContentDir(), root, fs::copy_options::recursive);
    fs::create_directories(root / "Graphs");
    // The identifier "start" is used twice, and the connection from it is still judged against the
    // first node, the StartupSceneNode. Its target "gone" does not exist, so the input port cannot
    // be looked up and adds no fifth error.
    std::ofstream(root / "Graphs" / "BrokenFlow.json") << R"({ "$type": "PopupsGraph",
      "nodes": [ { "$type": "StartupSceneNode", "id": "start" },
                 { "$type": "NoSuchState", "id": "odd" },
                 { "$type": "ConditionState", "id": "start" } ],
      "connections": [ { "from": "start", "output": "Outputt", "to": "gone", "input": "Input" } ] })";

    squad_test::GameRun run = squad_test::RunGame({"--validate-content", "--content", root.string()});
    EXPECT_EQ(run.exitCode, 1) << run.output;
    for (const char* expected : {"BrokenFlow.json: /nodes/1/$type: unknown node type \"NoSuchState\"",
                                 "BrokenFlow.json: /nodes/2/id: duplicate node identifier \"start\"",
                                 "BrokenFlow.json: /connections/0/to: no node \"gone\"",
                                 "BrokenFlow.json: /connections/0/output: node \"start\" (StartupSceneNode) has no output port \"Outputt\""})
        EXPECT_NE(run.output.find(expected), std::string::npos) << expected << "\n" << run.output;
    // The total guards against follow-on errors: the four faults above may not set off others.
    EXPECT_NE(run.output.find("4 errors"), std::string::npos) << run.output;
}

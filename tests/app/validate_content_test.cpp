// --validate-content on the shipped content and on broken copies of it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "helpers/GameContent.h"
#include "helpers/GameProcess.h"
#include "helpers/TempFolder.h"

namespace fs = std::filesystem;

TEST(ValidateContent, PassesOnTheShippedContent) {
    squad_test::GameRun run = squad_test::RunGame({"--validate-content"});
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find(" 0 errors"), std::string::npos) << run.output;
}

TEST(ValidateContent, NamesTheFileAndPathOfEachBrokenFile) {
    squad_test::TempFolder tmp;
    fs::path root = tmp.Path() / "content";
    fs::copy(squad_test::GameContentDir(), root, fs::copy_options::recursive);
    fs::create_directories(root / "Prefabs");
    std::ofstream(root / "Prefabs" / "Broken.json") << R"({ "name": "B", "components": [{ "type": "NoSuchComponent" }] })";
    std::ofstream(root / "Prefabs" / "Malformed.json") << R"({ "name": "M", "children": [ )";

    squad_test::GameRun run = squad_test::RunGame({"--validate-content", "--content", root.string()});
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_NE(run.output.find("Broken.json: /components/0"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("Malformed.json"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("2 errors"), std::string::npos) << run.output;
}

TEST(ValidateContent, ABuildListEntryWithoutASceneFileOrOfTheWrongKindIsNamed) {
    struct Case {
        const char* list;
        const char* expected;
    };
    const Case cases[] = {
        {R"({"scenes": ["Boot", "Nowhere"]})", "build.json: /scenes/1: no scene file Scenes/Nowhere.json"},
        {R"({"scenes": ["Boot", 3]})", "build.json: /scenes/1: expected a scene name"},
    };
    for (const Case& c : cases) {
        squad_test::TempFolder tmp;
        fs::path root = tmp.Path() / "content";
        fs::copy(squad_test::GameContentDir(), root, fs::copy_options::recursive);
        std::ofstream(root / "Scenes" / "build.json", std::ios::trunc) << c.list;
        squad_test::GameRun run = squad_test::RunGame({"--validate-content", "--content", root.string()});
        EXPECT_EQ(run.exitCode, 1) << c.list << "\n" << run.output;
        EXPECT_NE(run.output.find(c.expected), std::string::npos) << c.list << "\n" << run.output;
    }
}

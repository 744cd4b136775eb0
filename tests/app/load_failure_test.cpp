// A level that cannot load stops the game with the message content validation prints for the same
// fault: in the run's log, as a non-zero exit of a headless run, and on the error screen the window
// shows instead of an empty scene.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <stb_image.h>

#include "helpers/GameContent.h"
#include "helpers/GameProcess.h"
#include "helpers/TempFolder.h"

namespace fs = std::filesystem;

namespace {

// The shipped content with one text replaced in one file, so that the first level cannot load.
struct Breakage {
    // Becomes part of the googletest name, so it must be unique and hold only letters and digits.
    const char* name;
    const char* file;
    // Must occur in the shipped file as written, spaces included; only its first occurrence is
    // replaced.
    const char* from;
    const char* to;
    const char* message;  // the end of the line content validation prints
};

// googletest finds this by argument lookup and prints the name for a parameter instead of the
// struct's raw bytes.
void PrintTo(const Breakage& b, std::ostream* out) { *out << b.name; }

// Both rows stay valid JSON: one names a level that has no template, the other leaves the name
// alone and spoils the template itself.
const Breakage kBreakages[] = {
    {"LevelNameWithoutALevel", "Configs/LevelsConfig.json", R"("PrefabName": "Tutorial1")", R"("PrefabName": "Tutorial9")",
     "Configs/LevelsConfig.json: /Tutorial/0/PrefabName: no level template Levels/Tutorial9.json"},
    {"BrokenLevelTemplate", "Levels/Tutorial1.json", R"("type": "Level",)", R"("type": "Levle",)",
     "Levels/Tutorial1.json: /components/0/type: unknown component type 'Levle'"},
};

class BrokenLevelContent : public ::testing::TestWithParam<Breakage> {
protected:
    // A failed assertion in here keeps the test body from running, so no test plays unbroken
    // content.
    void SetUp() override {
        // The breakage goes into a copy, so the shipped content stays as it is for other tests.
        fs::copy(squad_test::GameContentDir(), Root(), fs::copy_options::recursive);
        const fs::path file = Root() / GetParam().file;
        std::stringstream text;
        text << std::ifstream(file).rdbuf();
        std::string json = text.str();
        const size_t at = json.find(GetParam().from);
        ASSERT_NE(at, std::string::npos) << "the shipped " << GetParam().file << " changed";
        json.replace(at, std::string(GetParam().from).size(), GetParam().to);
        // The temporary stream closes at the end of this statement, so the whole file is on disk
        // before a game process reads it.
        std::ofstream(file, std::ios::trunc) << json;
    }
    fs::path Root() const { return folder.Path() / "content"; }
    std::string Saves() const { return (folder.Path() / "saves").string(); }

    // The one line --validate-content prints for the breakage.
    std::string ValidatorMessage() {
        squad_test::GameRun run = squad_test::RunGame({"--validate-content", "--content", Root().string()});
        EXPECT_EQ(run.exitCode, 1) << run.output;
        // The breakage must be the only fault. The leading comma and space keep a count such as 11
        // from matching.
        EXPECT_NE(run.output.find(", 1 errors"), std::string::npos) << run.output;
        std::istringstream lines(run.output);
        for (std::string line; std::getline(lines, line);)
            if (line.ends_with(GetParam().message)) return line;
        // This records the failure without ending the function, so a value must still be returned.
        ADD_FAILURE() << "content validation did not print the fault: " << run.output;
        return "-";
    }

    squad_test::TempFolder folder;
};

}  // namespace

TEST_P(BrokenLevelContent, AHeadlessRunLogsTheValidatorsMessageAndExitsNonZero) {
    // The whole printed line is taken, not just the table's ending, so the run has to log the same
    // text from its start.
    const std::string message = ValidatorMessage();
    const std::string report = (folder.Path() / "report.json").string();
    // With no level given and an empty save folder, play starts at level index 0, Tutorial1, which
    // both breakages hit.
    squad_test::GameRun run = squad_test::RunGame(
        {"--headless", "--frames", "600", "--content", Root().string(), "--save-dir", Saves(), "--report", report});
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_NE(run.output.find(message), std::string::npos) << "the run's log lacks the message:\n" << run.output;
    std::stringstream text;
    text << std::ifstream(report).rdbuf();
    EXPECT_NE(text.str().find("Tutorial"), std::string::npos) << "the report gives no reason: " << text.str();
}

TEST_P(BrokenLevelContent, TheScreenShowsTheErrorInsteadOfAnEmptyScene) {
    const std::string png = (folder.Path() / "error.png").string();
    squad_test::GameRun run = squad_test::RunGame({"--headless", "--frames", "600", "--content", Root().string(), "--save-dir",
                                                   Saves(), "--size", "270x480", "--screenshot", png, "--at-frame", "500"},
                                                  "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy");
    // Checked before the exit code and the picture, since a machine without GL can deliver neither
    // as expected.
    if (run.output.find("cannot create an offscreen GL context") != std::string::npos)
        GTEST_SKIP() << "no GL context here: " << run.output;
    EXPECT_EQ(run.exitCode, 1) << run.output;
    int w = 0, h = 0, channels = 0;
    // The final 3 forces three bytes a pixel whatever the file holds, which the `i * 3` step below
    // relies on; `channels` receives the file's own count.
    stbi_uc* data = stbi_load(png.c_str(), &w, &h, &channels, 3);
    ASSERT_NE(data, nullptr) << "no picture of the error screen: " << run.output;
    // The error screen's colour covers the picture; its text is lighter.
    size_t background = 0, light = 0;
    for (int i = 0; i < w * h; ++i) {
        const stbi_uc* p = data + size_t(i) * 3;
        // Each channel may differ by up to 5, so red from 43 to 53 counts as background.
        if (std::abs(p[0] - 48) < 6 && std::abs(p[1] - 16) < 6 && std::abs(p[2] - 20) < 6) ++background;
        if (p[0] > 150 && p[1] > 150) ++light;
    }
    stbi_image_free(data);
    // At 270x480 there are 129600 pixels, so more than 90720 must have the background colour; the
    // rest leaves room for text.
    EXPECT_GT(background, size_t(w * h) * 7 / 10) << "the picture is not the error screen";
    EXPECT_GT(light, 50u) << "the error screen shows no text";
}

// Two breakages and two tests give four runs, each named after its row.
INSTANTIATE_TEST_SUITE_P(Table, BrokenLevelContent, ::testing::ValuesIn(kBreakages),
                         [](const auto& param) { return std::string(param.param.name); });

// The shipped levels played by the game executable, headless, each run in a fresh save folder:
// the same input gives the same run, the first level is won by holding the pointer and its win
// popup leads on to the next level, and every level is won by its scripted bot. The bot scripts
// live in tests/data/levels/ (one pointer action a line, frames counted from the start of the run).
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "helpers/GameProcess.h"
#include "helpers/TempFolder.h"

namespace {

const std::string kLevelScripts = std::string(SQUAD_TEST_DATA_DIR) + "/levels/";

// The win popup's next-level button: the popup sits under the screen's popup parent in the UI scene.
const std::string kNextButton = "Canvas/Screen/Popups/WinPopup/Content/NextButton";

struct Played {
    squad_test::GameRun process;
    std::string reportText;
    nlohmann::json report;
};

// Plays `frames` frames headless with the input script `input` (its text), starting at `level`.
Played Play(int level, const std::string& input, int frames) {
    squad_test::TempFolder folder;
    const std::string inputPath = (folder.Path() / "input.txt").string();
    const std::string reportPath = (folder.Path() / "report.json").string();
    std::ofstream(inputPath) << input;
    Played run;
    run.process = squad_test::RunGame({"--headless", "--frames", std::to_string(frames), "--level", std::to_string(level),
                                       "--save-dir", (folder.Path() / "saves").string(), "--input", inputPath,
                                       "--report", reportPath});
    std::stringstream text;
    text << std::ifstream(reportPath).rdbuf();
    run.reportText = text.str();
    run.report = nlohmann::json::parse(run.reportText, nullptr, false);
    return run;
}

std::string ReadScript(const std::string& name) {
    std::ifstream in(kLevelScripts + name);
    EXPECT_TRUE(in) << "no bot script " << kLevelScripts + name;
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The frame in which a popup of `type` opened, -1 when none did.
int64_t PopupOpenedAt(const nlohmann::json& report, const std::string& type) {
    for (const auto& p : report["popups"])
        if (p["event"] == "opened" && p["type"] == type) return p["frame"].get<int64_t>();
    return -1;
}

// The level index of a main level named in the shipped LevelsConfig (tutorials first).
int LevelIndexOf(const std::string& name) {
    std::ifstream in(std::string(SQUAD_SOURCE_DIR) + "/content/Configs/LevelsConfig.json");
    const nlohmann::json config = nlohmann::json::parse(in, nullptr, false);
    const auto& main = config["Main"];
    for (size_t i = 0; i < main.size(); ++i)
        if (main[i]["PrefabName"] == name) return static_cast<int>(config["Tutorial"].size() + i);
    ADD_FAILURE() << name << " is not a main level";
    return 0;
}

// The pointer held from the moment the first level is on screen.
std::string HoldScript() { return ReadScript("Tutorial1.txt"); }
constexpr int kLevelZeroFrames = 720;

TEST(LevelRuns, TheSameInputGivesByteIdenticalReports) {
    // The first level held through, and a main level of movers, arcs and paused looks won by its bot.
    struct Case { int level; const char* name; std::string script; int frames; };
    for (const Case& c : {Case{0, "Tutorial1", HoldScript(), kLevelZeroFrames}, Case{7, "Level6", ReadScript("Level6.txt"), 1350}}) {
        SCOPED_TRACE(c.name);
        Played first = Play(c.level, c.script, c.frames);
        Played second = Play(c.level, c.script, c.frames);
        ASSERT_EQ(first.process.exitCode, 0) << first.process.output;
        ASSERT_TRUE(first.report.is_object()) << first.reportText;
        ASSERT_FALSE(first.report["levelLoads"].empty()) << first.reportText;
        EXPECT_EQ(first.report["levelLoads"][0]["name"], c.name);
        EXPECT_GE(PopupOpenedAt(first.report, "WinPopup"), 0) << "a run that does something: " << first.reportText;
        EXPECT_EQ(first.reportText, second.reportText);
    }
}

TEST(LevelRuns, TheLevelOfThrownBallsJellyAndRagdollRunsTheSameEveryTime) {
    const int level = LevelIndexOf("Level8");
    Played first = Play(level, ReadScript("Level8.txt"), 1400);
    Played second = Play(level, ReadScript("Level8.txt"), 1400);
    ASSERT_EQ(first.process.exitCode, 0) << first.process.output;
    ASSERT_TRUE(first.report.is_object()) << first.reportText;
    EXPECT_GE(PopupOpenedAt(first.report, "WinPopup"), 0) << first.reportText;
    EXPECT_EQ(first.reportText, second.reportText);
}

TEST(LevelRuns, HoldingWinsLevelZeroAndTheWinPopupsNextButtonLoadsLevelOne) {
    Played probe = Play(0, HoldScript(), kLevelZeroFrames);
    const int64_t winAt = PopupOpenedAt(probe.report, "WinPopup");
    ASSERT_GE(winAt, 0) << probe.reportText;
    // Once the popup has opened (and its opening effect has run), the next-level button.
    const int64_t clickAt = winAt + 60;
    Played run = Play(0, HoldScript() + std::to_string(clickAt) + " click " + kNextButton + "\n", static_cast<int>(clickAt) + 120);
    ASSERT_EQ(run.process.exitCode, 0) << run.process.output;
    ASSERT_TRUE(run.report.is_object()) << run.reportText;
    EXPECT_EQ(PopupOpenedAt(run.report, "WinPopup"), winAt);
    EXPECT_EQ(PopupOpenedAt(run.report, "LosePopup"), -1);
    const auto& loads = run.report["levelLoads"];
    ASSERT_EQ(loads.size(), 2u) << run.reportText;
    EXPECT_EQ(loads[0]["index"], 0);
    EXPECT_EQ(loads[0]["name"], "Tutorial1");
    EXPECT_EQ(loads[1]["index"], 1);
    EXPECT_EQ(loads[1]["name"], "Tutorial2");
    EXPECT_GT(loads[1]["frame"].get<int64_t>(), clickAt);
    EXPECT_EQ(run.report["savedLevelIndex"], 1);
    EXPECT_EQ(run.report["coins"], 10) << "the first tutorial pays 10 coins, once";
    EXPECT_GT(run.report["squadTravel"].get<double>(), 15.0) << "the squad walked to the finish";
    EXPECT_TRUE(run.report["errors"].empty()) << run.report["errors"].dump();
}

// Every popup of `type` the run opened.
int PopupsOpened(const nlohmann::json& report, const std::string& type) {
    int n = 0;
    for (const auto& p : report["popups"]) n += p["event"] == "opened" && p["type"] == type ? 1 : 0;
    return n;
}

TEST(LevelRuns, AWonLevelStaysWonWhileThePointerIsHeldOn) {
    // Held long after the win: the squad used to walk on, loop back through the traps and lose.
    Played run = Play(0, HoldScript(), 2400);
    ASSERT_EQ(run.process.exitCode, 0) << run.process.output;
    ASSERT_TRUE(run.report.is_object()) << run.reportText;
    EXPECT_EQ(PopupsOpened(run.report, "WinPopup"), 1) << run.reportText;
    EXPECT_EQ(PopupsOpened(run.report, "LosePopup"), 0) << run.reportText;
    EXPECT_TRUE(run.report["errors"].empty()) << run.report["errors"].dump();
}

TEST(LevelRuns, AFirstStartPlaysLevelZeroAndSaysSoWhileNothingIsSavedYet) {
    // No --level: the store is empty, the level manager plays index 0 (what the F1 overlay shows).
    squad_test::TempFolder folder;
    const std::string reportPath = (folder.Path() / "report.json").string();
    auto process = squad_test::RunGame({"--headless", "--frames", "120", "--save-dir", (folder.Path() / "saves").string(),
                                        "--report", reportPath});
    ASSERT_EQ(process.exitCode, 0) << process.output;
    std::stringstream text;
    text << std::ifstream(reportPath).rdbuf();
    const nlohmann::json report = nlohmann::json::parse(text.str(), nullptr, false);
    ASSERT_TRUE(report.is_object()) << text.str();
    EXPECT_EQ(report["levelInPlay"]["index"], 0) << text.str();
    EXPECT_EQ(report["levelInPlay"]["name"], "Tutorial1") << text.str();
}

TEST(LevelRuns, AnInputScriptThatIsAFolderIsRefused) {
    squad_test::TempFolder folder;
    auto process = squad_test::RunGame({"--headless", "--frames", "10", "--save-dir", (folder.Path() / "saves").string(),
                                        "--input", folder.Path().string()});
    EXPECT_EQ(process.exitCode, 2) << process.output;
    EXPECT_NE(process.output.find(folder.Path().string() + ": is a folder, not an input script"), std::string::npos)
        << process.output;
}

TEST(LevelRuns, WithoutADisplayTheWindowedGameSaysSoInsteadOfRunningUnseen) {
    squad_test::TempFolder folder;
    auto process = squad_test::RunGame({"--save-dir", (folder.Path() / "saves").string()},
                                       "timeout 30 env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER");
    EXPECT_EQ(process.exitCode, 1) << process.output;
    EXPECT_NE(process.output.find("no display to show the game window on"), std::string::npos) << process.output;
}

TEST(LevelRuns, TheReportKeepsEachWarningOnceWithTheTotalsHoweverOftenItIsLogged) {
    // Three levels won with the debug key, each leading on through its win popup.
    std::string input;
    for (int i = 0; i < 3; ++i)
        input += std::to_string(60 + i * 300) + " key W\n" + std::to_string(200 + i * 300) + " click " + kNextButton + "\n";
    Played run = Play(0, input, 1000);
    ASSERT_EQ(run.process.exitCode, 0) << run.process.output;
    ASSERT_TRUE(run.report.is_object()) << run.reportText;
    ASSERT_GE(run.report["levelLoads"].size(), 3u) << run.reportText;
    const auto& warnings = run.report["warnings"];
    std::set<std::string> distinct;
    for (const auto& w : warnings) distinct.insert(w.get<std::string>());
    EXPECT_EQ(distinct.size(), warnings.size()) << warnings.dump();
    EXPECT_GT(run.report["warningsLogged"].get<size_t>(), warnings.size()) << "every level load logs the same warnings";
    EXPECT_EQ(run.report["errorsLogged"], 0);
}

TEST(LevelRuns, DraggedBlocksAndTheBoostedBallReplayByteIdentically) {
    // Level7's bot drags two blocks and the ball, whose launch and landing are physics.
    const std::string bot = ReadScript("Level7.txt");
    Played first = Play(8, bot, 420);
    Played second = Play(8, bot, 420);
    ASSERT_EQ(first.process.exitCode, 0) << first.process.output;
    ASSERT_TRUE(first.report.is_object()) << first.reportText;
    EXPECT_EQ(first.reportText, second.reportText);
}

struct LevelCase {
    int index;              // -1: looked up by name in the shipped LevelsConfig
    const char* name;
    int squadSize;
    int frames;             // enough for the bot's win popup
    bool holdingAloneWins;  // tutorials: yes; main levels need the bot's timing
};

class LevelBot : public ::testing::TestWithParam<LevelCase> {};

// Units alive when the run ended, -1 when the report has no level end.
int UnitsAliveAtTheEnd(const nlohmann::json& report) {
    const auto& ends = report["levelEnds"];
    return ends.empty() ? -1 : ends.back()["unitsAlive"].get<int>();
}

TEST_P(LevelBot, TheBotScriptWinsTheLevel) {
    const LevelCase& c = GetParam();
    Played run = Play(c.index >= 0 ? c.index : LevelIndexOf(c.name), ReadScript(std::string(c.name) + ".txt"), c.frames);
    ASSERT_EQ(run.process.exitCode, 0) << run.process.output;
    ASSERT_TRUE(run.report.is_object()) << run.reportText;
    ASSERT_EQ(run.report["levelLoads"].size(), 1u) << run.reportText;
    EXPECT_EQ(run.report["levelLoads"][0]["name"], c.name);
    EXPECT_GE(PopupOpenedAt(run.report, "WinPopup"), 0) << run.reportText;
    EXPECT_EQ(PopupOpenedAt(run.report, "LosePopup"), -1) << run.reportText;
    EXPECT_TRUE(run.report["errors"].empty()) << run.report["errors"].dump();
}

TEST_P(LevelBot, HoldingThePointerAloneWinsTheTutorialsButCostsMostOfTheSquadOnTheMainLevels) {
    const LevelCase& c = GetParam();
    Played held = Play(c.index >= 0 ? c.index : LevelIndexOf(c.name), HoldScript(), c.frames);
    ASSERT_TRUE(held.report.is_object()) << held.process.output;
    if (c.holdingAloneWins) {
        EXPECT_GE(PopupOpenedAt(held.report, "WinPopup"), 0) << held.reportText;
        EXPECT_EQ(PopupOpenedAt(held.report, "LosePopup"), -1) << held.reportText;
        return;
    }
    // The main levels want the pointer released and held again at the right moments: without
    // that the level is lost, or at least half of the squad is.
    const bool lost = PopupOpenedAt(held.report, "LosePopup") >= 0;
    EXPECT_TRUE(lost || UnitsAliveAtTheEnd(held.report) * 2 <= c.squadSize) << held.reportText;
}

INSTANTIATE_TEST_SUITE_P(ShippedLevels, LevelBot,
                         ::testing::Values(LevelCase{0, "Tutorial1", 5, 720, true}, LevelCase{1, "Tutorial2", 6, 960, true},
                                           LevelCase{2, "Level1", 6, 1400, false}, LevelCase{3, "Level2", 7, 1320, false},
                                           LevelCase{4, "Level3", 8, 1770, false}, LevelCase{5, "Level4", 10, 2000, false},
                                           LevelCase{6, "Level5", 7, 1600, false},
                                           LevelCase{7, "Level6", 7, 1350, false},
                                           LevelCase{8, "Level7", 7, 1400, false},
                                           LevelCase{-1, "Level8", 6, 1400, false}),
                         [](const ::testing::TestParamInfo<LevelCase>& p) { return std::string(p.param.name); });

}  // namespace

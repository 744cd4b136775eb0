#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "flow/stats/GlobalParameters.h"
#include "helpers/GameProcess.h"
#include "helpers/TempFolder.h"
#include "helpers/TestEngine.h"
#include "platform/core/Engine.h"

namespace {

// The game executable with the shipped content, headless, in a fresh save folder each.
nlohmann::json RunAndReport(const squad_test::TempFolder& saves, std::vector<std::string> extra = {}) {
    std::string report = (saves.Path() / "report.json").string();
    std::vector<std::string> args = {"--headless", "--frames", "120", "--save-dir", saves.Path().string(), "--report", report};
    args.insert(args.end(), extra.begin(), extra.end());
    squad_test::GameRun run = squad_test::RunGame(args);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    std::ifstream in(report);
    return nlohmann::json::parse(in, nullptr, false);
}

// Scripted input for one run, in the save folder.
std::string InputFile(const squad_test::TempFolder& saves, const std::string& script) {
    std::string path = (saves.Path() / "input.txt").string();
    std::ofstream(path) << script;
    return path;
}

std::vector<std::string> PopupLog(const nlohmann::json& report) {
    std::vector<std::string> log;
    for (const auto& p : report["popups"]) log.push_back(p["event"].get<std::string>() + " " + p["type"].get<std::string>());
    return log;
}

TEST(GameProcessTest, ALossOpensTheLosePopupAndItsRetryButtonReloadsTheSameLevel) {
    squad_test::TempFolder saves;
    squad_test::AcceptTerms(saves.Path().string());
    nlohmann::json report = RunAndReport(
        saves, {"--frames", "300", "--input",
                InputFile(saves, "60 key L\n150 click Canvas/Screen/Popups/LosePopup/Content/RetryButton\n")});
    ASSERT_TRUE(report.is_object());
    // The popup flow opens the daily reward (one waits on a fresh store); the level popup opens over it.
    EXPECT_EQ(PopupLog(report), (std::vector<std::string>{"opened StickyFactorPopup", "opened LosePopup", "closed LosePopup"}));
    ASSERT_EQ(report["levelLoads"].size(), 2u) << report.dump(2);
    EXPECT_EQ(report["levelLoads"][0]["index"], 0);
    EXPECT_EQ(report["levelLoads"][1]["index"], 0);
    EXPECT_GT(report["levelLoads"][1]["frame"].get<int>(), 150);  // after the splash faded in
    EXPECT_EQ(report["savedLevelIndex"], -1);
}

TEST(GameProcessTest, AWinsNextLevelButtonSavesIndexOneLoadsItAndTheNextRunStartsThere) {
    squad_test::TempFolder saves;
    squad_test::AcceptTerms(saves.Path().string());
    nlohmann::json report = RunAndReport(
        saves, {"--frames", "300", "--input",
                InputFile(saves, "60 key W\n120 click Canvas/Screen/Popups/WinPopup/Content/NextButton\n")});
    ASSERT_TRUE(report.is_object());
    // The popup flow opens the daily reward (one waits on a fresh store); the level popup opens over it.
    EXPECT_EQ(PopupLog(report), (std::vector<std::string>{"opened StickyFactorPopup", "opened WinPopup", "closed WinPopup"}));
    ASSERT_EQ(report["levelLoads"].size(), 2u) << report.dump(2);
    EXPECT_EQ(report["levelLoads"][0]["index"], 0);
    EXPECT_EQ(report["levelLoads"][1]["index"], 1);
    EXPECT_EQ(report["savedLevelIndex"], 1);

    nlohmann::json next = RunAndReport(saves);
    ASSERT_EQ(next["levelLoads"].size(), 1u) << next.dump(2);
    EXPECT_EQ(next["levelLoads"][0]["index"], 1);
}

TEST(GameProcessTest, AFreshStartLoadsLevelIndexZeroAndASavedIndexIsHonoured) {
    squad_test::TempFolder saves;
    nlohmann::json fresh = RunAndReport(saves);
    ASSERT_TRUE(fresh.is_object());
    ASSERT_EQ(fresh["levelLoads"].size(), 1u) << fresh.dump(2);
    EXPECT_EQ(fresh["levelLoads"][0]["index"], 0);
    EXPECT_TRUE(fresh["errors"].empty()) << fresh["errors"].dump();

    nlohmann::json later = RunAndReport(saves, {"--level", "3"});
    ASSERT_EQ(later["levelLoads"].size(), 1u) << later.dump(2);
    EXPECT_EQ(later["levelLoads"][0]["index"], 3);  // maps back onto a main level
    EXPECT_EQ(later["savedLevelIndex"], 3);
    // The level number the player is shown follows the jump: the fourth level of the list reads "Level 4".
    platform::Engine engine(squad_test::TestEngineSettings(saves.Path()));
    EXPECT_EQ(flow::GlobalParameters::DoubleLevelNumber(), 4);
}

}  // namespace

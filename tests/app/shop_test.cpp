// The shop played by the game executable, headless: levels won with the debug key pay coins, the
// pause popup's shop button opens the shop, the squad-speed upgrade and the red skin are bought,
// and a second run over the same save folder finds the level, the balance and the skin kept and
// the squad walking faster than in a fresh game.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "helpers/GameProcess.h"
#include "helpers/TempFolder.h"
#include "helpers/TestEngine.h"
#include "persistence/SaveManager.h"
#include "platform/core/Engine.h"

namespace {

const std::string kNextButton = "Canvas/Screen/Popups/WinPopup/Content/NextButton";
const std::string kPauseButton = "Canvas/Screen/Hud/PauseButton";
const std::string kShopButton = "Canvas/Screen/Popups/PausePopup/Content/ShopButton";
const std::string kShop = "Canvas/Screen/Popups/ShopPopup/Content/";

struct GameRunResult {
    squad_test::GameRun process;
    std::string reportText;
    nlohmann::json report;
};

GameRunResult Play(const std::filesystem::path& saves, const std::string& input, int frames, int level = -1) {
    squad_test::TempFolder folder;
    const std::string inputPath = (folder.Path() / "input.txt").string();
    const std::string reportPath = (folder.Path() / "report.json").string();
    std::ofstream(inputPath) << input;
    std::vector<std::string> args = {"--headless", "--frames", std::to_string(frames), "--save-dir", saves.string(),
                                     "--input", inputPath, "--report", reportPath};
    if (level >= 0) args.insert(args.end(), {"--level", std::to_string(level)});
    GameRunResult run;
    run.process = squad_test::RunGame(args);
    std::stringstream text;
    text << std::ifstream(reportPath).rdbuf();
    run.reportText = text.str();
    run.report = nlohmann::json::parse(run.reportText, nullptr, false);
    return run;
}

int PopupsOpened(const nlohmann::json& report, const std::string& type) {
    int n = 0;
    for (const auto& p : report["popups"]) n += p["event"] == "opened" && p["type"] == type ? 1 : 0;
    return n;
}

// The pointer held for the first level's opening stretch, well before its finish.
const std::string kHold = "60 down 540 960\n";
constexpr int kHoldFrames = 300;

TEST(ShopRuns, BoughtUpgradesAndSkinsOutliveARestartAndTheSquadWalksFaster) {
    squad_test::TempFolder saves;
    // Three levels won (the skin unlocks at the third level), then the shop from the pause popup.
    std::string input;
    for (int i = 0; i < 3; ++i)
        input += std::to_string(60 + i * 300) + " key W\n" + std::to_string(200 + i * 300) + " click " + kNextButton + "\n";
    input += "900 click " + kPauseButton + "\n960 click " + kShopButton + "\n";
    input += "1040 click " + kShop + "SquadSpeed/BuyButton\n";
    input += "1060 click " + kShop + "RedSkin/BuyButton\n";
    input += "1080 click " + kShop + "Income/BuyButton\n";  // 50 coins: more than is left
    GameRunResult shopping = Play(saves.Path() / "saves", input, 1120);
    ASSERT_EQ(shopping.process.exitCode, 0) << shopping.process.output;
    ASSERT_TRUE(shopping.report.is_object()) << shopping.reportText;
    ASSERT_EQ(PopupsOpened(shopping.report, "ShopPopup"), 1) << shopping.reportText;
    EXPECT_TRUE(shopping.report["errors"].empty()) << shopping.report["errors"].dump();
    const int coinsLeft = shopping.report["coins"].get<int>();
    EXPECT_GT(coinsLeft, 0) << shopping.reportText;
    EXPECT_LT(coinsLeft, 50) << "the endless ladder's first level costs 50";
    EXPECT_EQ(shopping.report["shop"]["SquadSpeed.level"], 1) << shopping.reportText;
    EXPECT_EQ(shopping.report["shop"]["Income.level"], 0) << shopping.reportText;
    EXPECT_EQ(shopping.report["shop"]["skin1Unlocked"], 1) << shopping.reportText;
    EXPECT_EQ(shopping.report["shop"]["selectedSkin"], 1) << shopping.reportText;

    // A new process over the same saves, and a fresh game, walk the first level for as long.
    GameRunResult upgraded = Play(saves.Path() / "saves", kHold, kHoldFrames, 0);
    squad_test::TempFolder freshSaves;
    GameRunResult fresh = Play(freshSaves.Path() / "saves", kHold, kHoldFrames, 0);
    ASSERT_TRUE(upgraded.report.is_object()) << upgraded.process.output;
    ASSERT_TRUE(fresh.report.is_object()) << fresh.process.output;
    EXPECT_EQ(upgraded.report["coins"], coinsLeft);
    EXPECT_EQ(upgraded.report["shop"]["SquadSpeed.level"], 1);
    EXPECT_EQ(upgraded.report["shop"]["skin1Unlocked"], 1);
    EXPECT_DOUBLE_EQ(fresh.report["shop"]["squadMoveSpeed"].get<double>(), 3.0);
    EXPECT_DOUBLE_EQ(upgraded.report["shop"]["squadMoveSpeed"].get<double>(), 3.45);
    EXPECT_GT(upgraded.report["squadTravel"].get<double>(), fresh.report["squadTravel"].get<double>() * 1.08)
        << upgraded.reportText << fresh.reportText;

    // The store itself, read by an engine of this process over the same folder.
    platform::Engine engine(squad_test::TestEngineSettings(saves.Path() / "saves"));
    EXPECT_EQ(persistence::SaveManager::Load<int32_t>("shop.SquadSpeed.Upgrades", -1), 1);
    EXPECT_EQ(persistence::SaveManager::Load<int32_t>("Currency.Coins", -1), coinsLeft);
    EXPECT_EQ(persistence::SaveManager::Load<std::string>("SKIN_LOCKED_1", ""), "False");
    EXPECT_EQ(persistence::SaveManager::Load<std::string>("Unlocks.RedSkin", ""),
              "{\"IsUnlocked\":true,\"IsRewardEarned\":false}");
    EXPECT_FALSE(persistence::SaveManager::HasKey("game.meta.Income.level")) << "never bought, never stored";
}

}  // namespace

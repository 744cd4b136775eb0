// The game's popup flow played by the executable, headless: the terms of use open on the very first
// start and nothing opens over them until they are accepted (a held pointer plays the level all the
// while); accepting stores "LicenseAccept" and opens the start popup; the next start opens the start
// popup alone.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "helpers/GameProcess.h"
#include "helpers/TempFolder.h"
#include "helpers/TestEngine.h"
#include "persistence/SaveManager.h"
#include "platform/core/Engine.h"

namespace {

const std::string kAccept = "Canvas/Screen/Popups/LicensePopup/Content/AcceptButton";

nlohmann::json Play(const std::filesystem::path& saves, const std::string& input, int frames) {
    squad_test::TempFolder folder;
    const std::string inputPath = (folder.Path() / "input.txt").string();
    const std::string reportPath = (folder.Path() / "report.json").string();
    std::ofstream(inputPath) << input;
    squad_test::GameRun run = squad_test::RunGame({"--headless", "--frames", std::to_string(frames), "--save-dir",
                                                   saves.string(), "--input", inputPath, "--report", reportPath});
    EXPECT_EQ(run.exitCode, 0) << run.output;
    std::ifstream in(reportPath);
    return nlohmann::json::parse(in, nullptr, false);
}

std::vector<std::string> PopupLog(const nlohmann::json& report) {
    std::vector<std::string> log;
    for (const auto& p : report["popups"]) log.push_back(p["event"].get<std::string>() + " " + p["type"].get<std::string>());
    return log;
}

int StoredLicenseAccept(const std::filesystem::path& saves) {
    platform::Engine engine(squad_test::TestEngineSettings(saves));
    return persistence::SaveManager::Load<int32_t>("LicenseAccept", -1);
}

TEST(PopupFlowRuns, TheTermsOfUseShowAloneUntilAcceptedAndTheNextStartSkipsThem) {
    squad_test::TempFolder saves;
    const std::filesystem::path store = saves.Path() / "saves";

    // Not accepted: the terms stay the only popup, however long the level is played under them.
    nlohmann::json waiting = Play(store, "30 down 540 300\n", 400);
    ASSERT_TRUE(waiting.is_object());
    EXPECT_EQ(PopupLog(waiting), std::vector<std::string>{"opened LicensePopup"});
    EXPECT_TRUE(waiting["errors"].empty()) << waiting["errors"].dump();
    EXPECT_EQ(StoredLicenseAccept(store), -1) << "nothing stored before the terms are accepted";

    // The next start asks again; accepting stores the answer and the start popup follows.
    nlohmann::json accepted = Play(store, "40 click " + kAccept + "\n", 120);
    ASSERT_TRUE(accepted.is_object());
    EXPECT_EQ(PopupLog(accepted),
              (std::vector<std::string>{"opened LicensePopup", "closed LicensePopup", "opened StartGamePopup"}));
    EXPECT_EQ(StoredLicenseAccept(store), 1);

    // Accepted once: later starts open the start popup alone.
    for (int start = 0; start < 2; ++start) {
        nlohmann::json later = Play(store, "", 120);
        ASSERT_TRUE(later.is_object());
        EXPECT_EQ(PopupLog(later), std::vector<std::string>{"opened StartGamePopup"}) << "start " << start;
        EXPECT_TRUE(later["errors"].empty()) << later["errors"].dump();
    }
}

TEST(PopupFlowRuns, TheStartPopupsShopButtonOpensTheShopOverIt) {
    squad_test::TempFolder saves;
    const std::filesystem::path store = saves.Path() / "saves";
    squad_test::AcceptTerms(store.string());
    nlohmann::json report =
        Play(store, "40 click Canvas/Screen/Popups/StartGamePopup/Content/ShopButton\n", 120);
    ASSERT_TRUE(report.is_object());
    EXPECT_EQ(PopupLog(report), (std::vector<std::string>{"opened StartGamePopup", "opened ShopPopup"}));
    EXPECT_TRUE(report["errors"].empty()) << report["errors"].dump();
}

}  // namespace

// The game's popup flow played by the executable, headless: the terms of use open on the very first
// start and nothing opens over them until they are accepted (a held pointer plays the level all the
// while); accepting stores "LicenseAccept"; later starts skip them. Then the daily reward popup
// while a reward waits, then the start popup. The device clock is set per run (--now).
#include <gtest/gtest.h>

#include <cstdio>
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

nlohmann::json Play(const std::filesystem::path& saves, const std::string& input, int frames,
                    const std::string& now = "2026-03-01T10:00:00Z") {
    squad_test::TempFolder folder;
    const std::string inputPath = (folder.Path() / "input.txt").string();
    const std::string reportPath = (folder.Path() / "report.json").string();
    std::ofstream(inputPath) << input;
    squad_test::GameRun run = squad_test::RunGame({"--headless", "--frames", std::to_string(frames), "--save-dir",
                                                   saves.string(), "--input", inputPath, "--report", reportPath,
                                                   "--now", now});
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
              (std::vector<std::string>{"opened LicensePopup", "closed LicensePopup", "opened StickyFactorPopup"}));
    EXPECT_EQ(StoredLicenseAccept(store), 1);

    // Accepted once: later starts skip the terms (the uncollected daily reward still waits).
    for (int start = 0; start < 2; ++start) {
        nlohmann::json later = Play(store, "", 120);
        ASSERT_TRUE(later.is_object());
        EXPECT_EQ(PopupLog(later), std::vector<std::string>{"opened StickyFactorPopup"}) << "start " << start;
        EXPECT_TRUE(later["errors"].empty()) << later["errors"].dump();
    }
}

const std::string kCollect = "Canvas/Screen/Popups/StickyFactorPopup/Content/CollectButton";

TEST(PopupFlowRuns, CollectingThenClosingTheDailyRewardOpensTheStartPopupWhoseShopButtonOpensTheShop) {
    squad_test::TempFolder saves;
    const std::filesystem::path store = saves.Path() / "saves";
    squad_test::AcceptTerms(store.string());
    nlohmann::json report = Play(store,
                                 "20 click " + kCollect + "\n40 click " + kCollect +
                                     "\n60 click Canvas/Screen/Popups/StartGamePopup/Content/ShopButton\n",
                                 120);
    ASSERT_TRUE(report.is_object());
    EXPECT_EQ(PopupLog(report), (std::vector<std::string>{"opened StickyFactorPopup", "closed StickyFactorPopup",
                                                          "opened StartGamePopup", "opened ShopPopup"}));
    EXPECT_EQ(report["coins"], 10) << "the first day's reward";
    EXPECT_TRUE(report["errors"].empty()) << report["errors"].dump();
}

struct DailyStore {
    int canTake, earnCount, step, coins;
};

DailyStore ReadDaily(const std::filesystem::path& saves) {
    platform::Engine engine(squad_test::TestEngineSettings(saves));
    using persistence::SaveManager;
    return {SaveManager::Load<int32_t>("Meta.Daily.CanTake", -1), SaveManager::Load<int32_t>("Meta.Daily.LEarnCount", -1),
            SaveManager::Load<int32_t>("shop.DailyRewards.Upgrades", -1), SaveManager::Load<int32_t>("Currency.Coins", 0)};
}

bool OpensDaily(const nlohmann::json& report) {
    for (const auto& p : report["popups"])
        if (p["event"] == "opened" && p["type"] == "StickyFactorPopup") return true;
    return false;
}

// Day d of the clock (March 2026 and on, up to 59) at `time`; by default at 10:00 plus d minutes,
// so each day's start comes strictly more than a period after the day before.
std::string Day(int d, const std::string& time = "") {
    char text[40];
    const int month = 3 + d / 30, date = 1 + d % 30;
    if (time.empty())
        std::snprintf(text, sizeof text, "2026-%02d-%02dT10:%02d:00Z", month, date, d);
    else
        std::snprintf(text, sizeof text, "2026-%02d-%02dT%sZ", month, date, time.c_str());
    return text;
}

TEST(PopupFlowRuns, TheDailyRewardIsTakenOncePerPeriodAndItsDaysWrapAfterTheLast) {
    squad_test::TempFolder saves;
    const std::filesystem::path store = saves.Path() / "saves";
    squad_test::AcceptTerms(store.string(), Day(0, "09:00:00"));
    // The days' coins in content (Meta/Shop/DailyRewards.json); the eighth day starts a new cycle.
    const int paid[] = {10, 20, 30, 40, 60, 80, 100, 10};
    int coins = 0;
    for (int day = 0; day < 8; ++day) {
        SCOPED_TRACE("day " + std::to_string(day));
        nlohmann::json taken = Play(store, "20 click " + kCollect + "\n40 click " + kCollect + "\n", 80, Day(day));
        ASSERT_TRUE(taken.is_object());
        EXPECT_TRUE(OpensDaily(taken));
        EXPECT_TRUE(taken["errors"].empty()) << taken["errors"].dump();
        coins += paid[day];
        DailyStore after = ReadDaily(store);
        EXPECT_EQ(after.coins, coins);
        EXPECT_EQ(after.canTake, 0);
        EXPECT_EQ(after.earnCount, day % 7 + 1);

        // Later the same day: the popup stays shut and collecting is not offered.
        nlohmann::json again = Play(store, "20 click " + kCollect + "\n", 40, Day(day, "23:30:00"));
        ASSERT_TRUE(again.is_object());
        EXPECT_FALSE(OpensDaily(again));
        EXPECT_EQ(ReadDaily(store).coins, coins);
    }
}

TEST(PopupFlowRuns, AClockSetBackOrADamagedStoredTimerNeverGrantsAnExtraReward) {
    squad_test::TempFolder saves;
    const std::filesystem::path store = saves.Path() / "saves";
    squad_test::AcceptTerms(store.string(), Day(10, "09:00:00"));
    ASSERT_TRUE(Play(store, "20 click " + kCollect + "\n", 40, Day(10)).is_object());
    ASSERT_EQ(ReadDaily(store).coins, 10);

    // The clock moved back by days and by years: the period has not elapsed.
    for (const std::string& back : {Day(9), Day(3), std::string("2001-01-01T00:00:00Z")}) {
        nlohmann::json report = Play(store, "20 click " + kCollect + "\n", 40, back);
        ASSERT_TRUE(report.is_object()) << back;
        EXPECT_FALSE(OpensDaily(report)) << back;
        EXPECT_EQ(ReadDaily(store).coins, 10) << back;
    }

    // Damaged timer texts: the period starts again at the run's moment (with a warning); a period
    // later exactly one reward is granted, as usual.
    int day = 40;
    for (const std::string& damaged : {std::string("not json"), std::string("{\"DataForSerializable\":\"x\"}"),
                                       std::string("{}"), std::string("")}) {
        SCOPED_TRACE("timer text: " + damaged);
        {
            platform::Engine engine(squad_test::TestEngineSettings(store));
            persistence::SaveManager::Save<std::string>("Meta.Daily.Timer", damaged);
        }
        const DailyStore before = ReadDaily(store);
        nlohmann::json report = Play(store, "20 click " + kCollect + "\n", 40, Day(day));
        ASSERT_TRUE(report.is_object());
        EXPECT_FALSE(OpensDaily(report));
        EXPECT_EQ(ReadDaily(store).coins, before.coins);
        EXPECT_EQ(ReadDaily(store).step, before.step);
        nlohmann::json next = Play(store, "20 click " + kCollect + "\n", 40, Day(day + 1));
        ASSERT_TRUE(next.is_object());
        EXPECT_TRUE(OpensDaily(next));
        EXPECT_GT(ReadDaily(store).coins, before.coins);
        EXPECT_EQ(ReadDaily(store).step, before.step + 1);
        day += 2;
    }
}

}  // namespace

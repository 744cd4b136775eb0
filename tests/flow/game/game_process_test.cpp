#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "helpers/GameProcess.h"
#include "helpers/TempFolder.h"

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
}

}  // namespace

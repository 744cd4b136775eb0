#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "flow/legacy/LegacyLevelManager.h"
#include "flow/levels/LevelDataBase.h"
#include "flow/stats/GlobalParameters.h"
#include "flow/stats/PlayerStats.h"
#include "framework/config/Errors.h"
#include "helpers/TempFolder.h"
#include "persistence/RawStore.h"
#include "persistence/SaveManager.h"
#include "platform/reflect/FieldVisitor.h"
#include "platform/store/PlayerStore.h"

namespace {

using flow::GlobalParameters;
using flow::PlayerStats;
using persistence::SaveManager;

// The save facade as the game runs it: bound through Configs/SaveConfig to the key-value backend
// over the platform store, here in a fresh folder.
class SavedDataTest : public ::testing::Test {
protected:
    void SetUp() override { Open(); }
    void TearDown() override {
        platform::PlayerStore::Reset();
        platform::StoreLocation::SetDataDir({});
        persistence::SetProcessStore(nullptr);
        flow::LegacyLevelManager::ResetStatics();
    }
    void Open() {
        platform::PlayerStore::Reset();
        platform::StoreLocation::SetDataDir(folder.Path());
        persistence::SetProcessStore(nullptr);  // forget the slot count of the store before
    }
    std::string StoredText(const std::string& key) { return platform::PlayerStore::Instance().GetString(key); }

    squad_test::TempFolder folder;
};

TEST_F(SavedDataTest, PlayAndWinCountsAreWholeNumberTextsThatSurviveARestart) {
    EXPECT_EQ(PlayerStats::PlaysCount(), 0);
    PlayerStats::PlaysCount(PlayerStats::PlaysCount() + 1);
    PlayerStats::PlaysCount(PlayerStats::PlaysCount() + 1);
    PlayerStats::WinsCount(PlayerStats::WinsCount() + 1);
    Open();  // the process starts again over the same folder
    EXPECT_EQ(PlayerStats::PlaysCount(), 2);
    EXPECT_EQ(PlayerStats::WinsCount(), 1);
    EXPECT_EQ(StoredText("PlaysCount"), "2");
    EXPECT_EQ(StoredText("WinsCount"), "1");
}

TEST_F(SavedDataTest, LevelNumberStartsAtOneAndIsStoredAsText) {
    EXPECT_EQ(GlobalParameters::DoubleLevelNumber(), 1);
    GlobalParameters::DoubleLevelNumber(GlobalParameters::DoubleLevelNumber() + 1);
    EXPECT_EQ(StoredText("LEVELNUM"), "2");
    GlobalParameters::DoubleLevelNumber(2.5);
    EXPECT_EQ(StoredText("LEVELNUM"), "2.5");  // a decimal point whatever the locale
    SaveManager::Save("LEVELNUM", std::string("two"));
    EXPECT_THROW(GlobalParameters::DoubleLevelNumber(), framework::NumberFormatError);
}

TEST_F(SavedDataTest, AttemptCountFollowsTheLegacyManagersCurrentLevelIndexWithoutAnyGameLogic) {
    // No GameLogic and no manager in any scene: only the legacy manager's static index decides.
    using flow::LegacyLevelManager;
    LegacyLevelManager::ResetStatics();
    flow::LevelsConfig config;
    for (int i = 0; i < 5; ++i) config.Main.push_back(std::make_unique<flow::RunnerLevelData>());
    LegacyLevelManager::SetConfig(&config);
    GlobalParameters::AttemptCount(GlobalParameters::AttemptCount() + 1);
    EXPECT_EQ(GlobalParameters::AttemptCountKeyNow(), "ATTEMPT_COUNT_0");

    LegacyLevelManager::LastOpenedLevelIndex(3);
    LegacyLevelManager::Restart();  // the current level index becomes 3
    ASSERT_EQ(LegacyLevelManager::CurrentLevelIndex(), 3);
    EXPECT_EQ(GlobalParameters::AttemptCountKeyNow(), "ATTEMPT_COUNT_3");
    EXPECT_EQ(GlobalParameters::AttemptCount(), 0);
    GlobalParameters::AttemptCount(5);
    LegacyLevelManager::LoadPreviewLevel();  // 2: a read after the change uses another key
    EXPECT_EQ(GlobalParameters::AttemptCount(), 0);
    GlobalParameters::AttemptCount(GlobalParameters::AttemptCount() + 2);
    EXPECT_EQ(platform::PlayerStore::Instance().GetInt("ATTEMPT_COUNT_0", -1), 1);
    EXPECT_EQ(platform::PlayerStore::Instance().GetInt("ATTEMPT_COUNT_3", -1), 5);
    EXPECT_EQ(platform::PlayerStore::Instance().GetInt("ATTEMPT_COUNT_2", -1), 2);
    LegacyLevelManager::SetConfig(nullptr);

    EXPECT_EQ(GlobalParameters::SkinID(), 0);
    GlobalParameters::SkinID(4);
    EXPECT_EQ(platform::PlayerStore::Instance().GetInt("SkinIDG", -1), 4);
}

struct Progress {
    int level = 0;
    std::string name;
    void VisitFields(platform::FieldVisitor& v) {
        v.Field("level", level);
        v.Field("name", name);
    }
};

TEST_F(SavedDataTest, FacadeSavesRecordsAsJsonCallsValueFunctionsOnceAndGivesRawValuesAsText) {
    SaveManager::Save("progress", Progress{3, "Ann"});
    EXPECT_EQ(StoredText("progress"), R"({"level":3,"name":"Ann"})");
    Progress loaded = SaveManager::Load("progress", Progress{});
    EXPECT_EQ(loaded.level, 3);
    EXPECT_EQ(loaded.name, "Ann");
    SaveManager::Save("broken", std::string("{not json"));
    EXPECT_ANY_THROW(SaveManager::Load("broken", Progress{}));

    int calls = 0;
    SaveManager::Save("made", [&] {
        ++calls;
        return int32_t(9);
    });
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(SaveManager::Load("made", int32_t(0)), 9);

    SaveManager::Save("f", 0.25f);
    EXPECT_EQ(SaveManager::LoadRaw("f"), "0.25");
    EXPECT_EQ(SaveManager::LoadRaw("made"), "9");
    EXPECT_EQ(SaveManager::LoadRaw("absent"), "");
    EXPECT_EQ(SaveManager::GetAllKeys().ToVector(), (std::vector<std::string>{"progress", "broken", "made", "f"}));
}

}  // namespace

/*
 * Checks the player's saved statistics and parameters from their accessors down to the raw store.
 * The tests write through PlayerStats, GlobalParameters or SaveManager, then look at the stored
 * form directly, and some restart the engine over the same store to prove that values persist. A
 * table-driven suite feeds unusable numbers in and expects each to be repaired once. The attempt
 * count also depends on the legacy level manager's static index, which selects the key it is kept
 * under.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "flow/legacy/LegacyLevelManager.h"
#include "flow/levels/LevelDataBase.h"
#include "flow/stats/GlobalParameters.h"
#include "flow/stats/PlayerStats.h"
#include "framework/config/Errors.h"
#include "helpers/TestEngine.h"
#include "persistence/RawStore.h"
#include "persistence/SaveManager.h"
#include "platform/core/Log.h"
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
    void TearDown() override {
        test.Stop();
        // Static state outlives the fixture, so without this the level index set by one test would
        // decide the keys of the next.
        flow::LegacyLevelManager::ResetStatics();
    }
    void Open() { test.Restart(); }  // a new run over the same store
    // Reads the platform store without going through the save facade, so a test sees the exact
    // text that was written.
    std::string StoredText(const std::string& key) { return platform::PlayerStore::Instance().GetString(key); }

    squad_test::TestEngine test;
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

// An absent key reads as 1, and a whole number is written without a decimal part: 2 becomes "2",
// while 2.5 keeps its fraction.
TEST_F(SavedDataTest, LevelNumberStartsAtOneAndIsStoredAsText) {
    EXPECT_EQ(GlobalParameters::DoubleLevelNumber(), 1);
    GlobalParameters::DoubleLevelNumber(GlobalParameters::DoubleLevelNumber() + 1);
    EXPECT_EQ(StoredText("LEVELNUM"), "2");
    GlobalParameters::DoubleLevelNumber(2.5);
    EXPECT_EQ(StoredText("LEVELNUM"), "2.5");  // a decimal point whatever the locale
}

TEST_F(SavedDataTest, AttemptCountFollowsTheLegacyManagersCurrentLevelIndexWithoutAnyGameLogic) {
    // No GameLogic and no manager in any scene: only the legacy manager's static index decides.
    using flow::LegacyLevelManager;
    LegacyLevelManager::ResetStatics();
    flow::LevelsConfig config;
    // Five main levels and no tutorials make 0 to 4 valid, so the index 3 used below is within
    // range.
    for (int i = 0; i < 5; ++i) config.Main.push_back(std::make_unique<flow::RunnerLevelData>());
    LegacyLevelManager::SetConfig(&config);
    GlobalParameters::AttemptCount(GlobalParameters::AttemptCount() + 1);
    EXPECT_EQ(GlobalParameters::AttemptCountKeyNow(), "ATTEMPT_COUNT_0");

    LegacyLevelManager::LastOpenedLevelIndex(3);
    LegacyLevelManager::Restart();  // the current level index becomes 3
    ASSERT_EQ(LegacyLevelManager::CurrentLevelIndex(), 3);
    EXPECT_EQ(GlobalParameters::AttemptCountKeyNow(), "ATTEMPT_COUNT_3");
    // The count saved under key 0 is 1, but the key now ends in 3, so the read starts again from
    // 0.
    EXPECT_EQ(GlobalParameters::AttemptCount(), 0);
    GlobalParameters::AttemptCount(5);
    LegacyLevelManager::LoadPreviewLevel();  // 2: a read after the change uses another key
    EXPECT_EQ(GlobalParameters::AttemptCount(), 0);
    GlobalParameters::AttemptCount(GlobalParameters::AttemptCount() + 2);
    // Three level indices leave three independent counters: 1 for level 0, 5 for level 3 and 2 for
    // level 2.
    EXPECT_EQ(platform::PlayerStore::Instance().GetInt("ATTEMPT_COUNT_0", -1), 1);
    EXPECT_EQ(platform::PlayerStore::Instance().GetInt("ATTEMPT_COUNT_3", -1), 5);
    EXPECT_EQ(platform::PlayerStore::Instance().GetInt("ATTEMPT_COUNT_2", -1), 2);
    // The manager was given the address of a local object, so it has to let go of it before the
    // test returns.
    LegacyLevelManager::SetConfig(nullptr);

    EXPECT_EQ(GlobalParameters::SkinID(), 0);
    GlobalParameters::SkinID(4);
    EXPECT_EQ(platform::PlayerStore::Instance().GetInt("SkinIDG", -1), 4);
}

// The names and the order given to the visitor are what appear in the saved JSON, so renaming a
// field here would make earlier saves unreadable for it.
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
    // A record that exists but cannot be parsed throws. The default passed to Load does not hide
    // the damage.
    EXPECT_ANY_THROW(SaveManager::Load("broken", Progress{}));

    int calls = 0;
    SaveManager::Save("made", [&] {
        ++calls;
        return int32_t(9);
    });
    // The facade stores the function's result, not the function, and must call it just once
    // because it may have side effects.
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(SaveManager::Load("made", int32_t(0)), 9);

    SaveManager::Save("f", 0.25f);
    EXPECT_EQ(SaveManager::LoadRaw("f"), "0.25");
    EXPECT_EQ(SaveManager::LoadRaw("made"), "9");
    // An absent key gives an empty text rather than an error.
    EXPECT_EQ(SaveManager::LoadRaw("absent"), "");
    // Keys come back in the order they were first saved, including "broken", whose failed load did
    // not remove it.
    EXPECT_EQ(SaveManager::GetAllKeys().ToVector(), (std::vector<std::string>{"progress", "broken", "made", "f"}));
}

// A stored number the game cannot use is repaired once, with a warning naming the key.
struct NumberRepair {
    const char* name;
    const char* key;
    std::function<void()> store;
    std::function<double()> read;
    // Kept as double so that the level number and the integer counts can share one table and one
    // comparison.
    double expected;
};

// GoogleTest finds this overload by argument type and uses it to show a failing parameter by name
// instead of as raw bytes.
void PrintTo(const NumberRepair& c, std::ostream* out) { *out << c.name; }

double LevelNumber() { return GlobalParameters::DoubleLevelNumber(); }
double Plays() { return PlayerStats::PlaysCount(); }
double Wins() { return PlayerStats::WinsCount(); }
// The lambda copies the two pointers, not the characters. The callers pass string literals, which
// live for the whole program.
std::function<void()> Text(const char* key, const char* text) {
    return [=] { SaveManager::Save(key, std::string(text)); };
}

// Values are moved to the nearest usable one: "-4" rises to 1, "2.6" rounds to 3 and "1e300" drops
// to the largest 32-bit integer. Text that is no number gives the default, 1 for the level number
// and 0 for a count. An integer stored under the text key counts as unusable too, so 5 reads as 1.
const NumberRepair kNumberRepairs[] = {
    {"LevelNumberThatIsNoNumber", "LEVELNUM", Text("LEVELNUM", "abc"), LevelNumber, 1},
    {"LevelNumberBelowOne", "LEVELNUM", Text("LEVELNUM", "-4"), LevelNumber, 1},
    {"LevelNumberWithAFraction", "LEVELNUM", Text("LEVELNUM", "2.6"), LevelNumber, 3},
    {"LevelNumberNotANumber", "LEVELNUM", Text("LEVELNUM", "nan"), LevelNumber, 1},
    {"LevelNumberHuge", "LEVELNUM", Text("LEVELNUM", "1e300"), LevelNumber, 2147483647},
    {"LevelNumberEmpty", "LEVELNUM", Text("LEVELNUM", ""), LevelNumber, 1},
    {"LevelNumberOfAnotherType", "LEVELNUM", [] { SaveManager::Save("LEVELNUM", int32_t(5)); }, LevelNumber, 1},
    {"PlaysCountThatIsNoNumber", "PlaysCount", Text("PlaysCount", "x"), Plays, 0},
    {"WinsCountNegative", "WinsCount", Text("WinsCount", "-2"), Wins, 0},
};

class StoredNumberRepair : public SavedDataTest, public ::testing::WithParamInterface<NumberRepair> {};

TEST_P(StoredNumberRepair, GivesTheNearestSoundValueWithOneWarningAndKeepsIt) {
    const NumberRepair& c = GetParam();
    // An unrelated key is set first, so the last check can show that the repair touched nothing
    // else.
    SaveManager::Save("SkinIDG", int32_t(4));
    c.store();
    // Capturing starts after the bad value is stored, so the single warning has to come from
    // reading it.
    platform::LogCapture log;
    EXPECT_EQ(c.read(), c.expected);
    ASSERT_EQ(log.Count(platform::LogLevel::Warning), 1u);
    EXPECT_NE(log.Texts(platform::LogLevel::Warning)[0].find("\"" + std::string(c.key) + "\""), std::string::npos)
        << log.Texts(platform::LogLevel::Warning)[0];
    EXPECT_EQ(c.read(), c.expected);
    // The restart drops what was held in memory, so the next read shows whether the repaired value
    // reached the store.
    Open();
    EXPECT_EQ(c.read(), c.expected);
    EXPECT_EQ(log.Count(platform::LogLevel::Warning), 1u) << "the repaired value was not kept";
    EXPECT_EQ(GlobalParameters::SkinID(), 4) << "another key changed";
}

// GoogleTest needs these names to be unique and made of letters, digits or underscores, which is
// why the table's names are written as single words.
INSTANTIATE_TEST_SUITE_P(Table, StoredNumberRepair, ::testing::ValuesIn(kNumberRepairs),
                         [](const auto& param) { return std::string(param.param.name); });

}  // namespace

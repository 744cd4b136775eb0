// Saves grouped by a SaveScope reach the player's store in one commit, or not at all; and the save
// facade's binding fails for good when its configuration is missing.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <stdexcept>
#include <string>

#include "helpers/TempFolder.h"
#include "helpers/TestEngine.h"
#include "meta/PlayerStoreFixture.h"
#include "persistence/KeyValueSaveService.h"
#include "persistence/SaveManager.h"
#include "persistence/SaveScope.h"
#include "platform/resources/Resources.h"

namespace {

// The keys committed to the store's file, read through a connection of its own.
std::set<std::string> CommittedKeys(const std::filesystem::path& file) {
    std::set<std::string> keys;
    sqlite3* db = nullptr;
    sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, "SELECT key FROM entries", -1, &statement, nullptr);
    while (statement && sqlite3_step(statement) == SQLITE_ROW)
        keys.insert(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return keys;
}

class SaveScopeTest : public PlayerStoreFixture {
protected:
    persistence::KeyValueSaveService service;
};

}  // namespace

TEST_F(SaveScopeTest, FirstSavesAndTheirIndexEntriesCommitTogetherAtTheOutermostScopesEnd) {
    const auto file = Store().FilePath();
    {
        persistence::SaveScope levelEnd;
        service.Save("LEVELNUM", std::string("2"));
        {
            persistence::SaveScope levelChange;
            service.Save("LastOpenedLevelIndex", int32_t(1));
            service.Save("LevelIndexSaveKey", int32_t(1));
        }
        EXPECT_TRUE(Store().InTransaction());
        EXPECT_EQ(CommittedKeys(file), std::set<std::string>{}) << "a part was committed before the scope ended";
        EXPECT_EQ(service.Load("LevelIndexSaveKey", int32_t(0)), 1);
    }
    EXPECT_FALSE(Store().InTransaction());
    EXPECT_EQ(CommittedKeys(file).size(), 10u);  // three values, the count, three slots, three holders
    Restart();
    EXPECT_EQ(service.GetAllKeys().ToVector(),
              (std::vector<std::string>{"LEVELNUM", "LastOpenedLevelIndex", "LevelIndexSaveKey"}));
}

TEST_F(SaveScopeTest, ADiscardedScopeLeavesNoValueAndNoSlotBehind) {
    service.Save("Currency.Coins", int32_t(100));
    for (bool byException : {true, false}) {
        try {
            persistence::SaveScope purchase;
            service.Save("Currency.Coins", int32_t(40));
            service.Save("Unlocks.Hat", int32_t(1));
            if (byException) throw std::runtime_error("reward failed");
            purchase.Cancel();
        } catch (const std::runtime_error&) {
        }
        EXPECT_EQ(service.Load("Currency.Coins", int32_t(0)), 100);
        EXPECT_FALSE(service.HasKey("Unlocks.Hat"));
    }
    service.Save("Unlocks.Cap", int32_t(1));  // takes slot 1: the discarded slots left no gap
    EXPECT_EQ(Store().GetString("ss.1"), "Unlocks.Cap");
    EXPECT_EQ(Store().GetInt("ss.keysCount"), 2);
    Restart();
    EXPECT_EQ(service.GetAllKeys().ToVector(), (std::vector<std::string>{"Currency.Coins", "Unlocks.Cap"}));
}

TEST(SaveScopeInMemory, ADiscardedScopeRestoresTheMemoryStore) {
    persistence::MemoryStore store;
    persistence::SetProcessStore(&store);
    store.SetInt("a", 1);
    {
        persistence::SaveScope outer;
        store.SetInt("a", 2);
        store.DeleteAll();
        persistence::SaveScope inner;
        store.SetString("b", "x");
        inner.Cancel();
    }
    EXPECT_EQ(store.Entries().size(), 1u);
    EXPECT_EQ(store.GetInt("a"), 1);
    {
        persistence::SaveScope kept;
        store.SetInt("a", 3);
    }
    EXPECT_EQ(store.GetInt("a"), 3);
    persistence::SetProcessStore(nullptr);
}

// In a fresh process: the save facade used without Configs/SaveConfig, then again once it exists.
// Exits with 0 when both calls failed with the same error and nothing was stored.
[[noreturn]] void UseTheFacadeWithoutItsConfiguration() {
    squad_test::TempFolder content;
    squad_test::TestEngine engine(content.Path().string());
    std::string first, later;
    try {
        persistence::SaveManager::Load("LevelIndexSaveKey", int32_t(0));
    } catch (const std::exception& e) {
        first = e.what();
    }
    std::filesystem::create_directories(content.Path() / "Configs");
    std::ofstream(content.Path() / "Configs/SaveConfig.json") << R"({"Backend": {"$type": "KeyValueSaveService"}})";
    platform::Resources::ClearCache();
    try {
        persistence::SaveManager::Save("LevelIndexSaveKey", int32_t(1));
    } catch (const std::exception& e) {
        later = e.what();
    }
    const bool stored = platform::PlayerStore::Instance().HasKey("LevelIndexSaveKey");
    std::fprintf(stderr, "first [%s] later [%s] stored %d\n", first.c_str(), later.c_str(), stored);
    std::exit(!first.empty() && first == later && !stored ? 0 : 1);
}

// The binding is process-wide, so the test runs in a fresh process of its own.
TEST(SaveManagerBinding, WithoutSaveConfigTheFirstAndEveryLaterCallFailAlike) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(UseTheFacadeWithoutItsConfiguration(), ::testing::ExitedWithCode(0),
                "first \\[.+\\] later \\[.+\\] stored 0");
}

/*
 * Pins down how the level manager stores, advances, repairs and maps its level index. The fixture
 * sets up two tutorial and three main levels, and RecordingManager notes load requests instead of
 * loading, so tests can compare the requests, the change events and the stored keys. Indices 0 and
 * 1 are tutorials; from 2 upwards an index selects main level (index - 2) % 3. The manager reads a
 * saved index on first use and then keeps it, so a test must write saved values before asking the
 * manager for them.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

#include "flow/FlowFixture.h"
#include "flow/levels/LevelManagerBase.h"
#include "persistence/SaveManager.h"
#include "platform/core/Log.h"
#include "platform/store/PlayerStore.h"

namespace {

using flow::LevelDataBase;
using flow::LevelsConfig;
using flow::ResourceNameLevelData;
using persistence::SaveManager;

// A manager that only records which index it was asked to load.
class RecordingManager : public flow::LevelManagerBase {
public:
    // No scene or prefab is touched, which is why the fixture's level data can stay without
    // resource names.
    void LoadLevel(int levelIndex) override { loads.push_back(levelIndex); }
    std::vector<int> loads;
};

// T = 2 tutorial levels and M = 3 main levels, the store in a fresh folder.
class LevelIndexTest : public flow_test::FlowFixture {
protected:
    void SetUp() override {
        FlowFixture::SetUp();
        for (int i = 0; i < 2; ++i) config.Tutorial.push_back(std::make_unique<ResourceNameLevelData>());
        for (int i = 0; i < 3; ++i) config.Main.push_back(std::make_unique<ResourceNameLevelData>());
        manager = platform::SceneNode::CreateIn(Engine().CreateScene("Game"), "Levels")->AddComponent<RecordingManager>();
        manager->Init(&config);
        manager->LevelIndexChanged.Add([this](int value) { changes.push_back(value); });
    }
    // The fallback of -1 tells a key that was never written from a stored index of 0.
    int Stored(const char* key) { return platform::PlayerStore::Instance().GetInt(key, -1); }

    LevelsConfig config;
    RecordingManager* manager = nullptr;
    std::vector<int> changes;
};

TEST_F(LevelIndexTest, AFreshInstallPlaysTheFirstTutorialLevel) {
    EXPECT_EQ(manager->LevelIndex(), 0);
    EXPECT_EQ(manager->LastOpenedLevelIndex(), 0);
    EXPECT_EQ(manager->GetLevelData(manager->LevelIndex()), config.Tutorial[0].get());
    manager->RestartLevel();
    EXPECT_EQ(manager->loads, std::vector<int>{0});
}

// Advancing from 4 gives 5, which equals the number of levels. The current index wraps to 2 + (5 -
// 2) % 3 = 2, so the tutorials at 0 and 1 are not played again.
TEST_F(LevelIndexTest, AdvancingPastTheLastMainLevelWrapsToTheFirstMainLevel) {
    SaveManager::Save("LevelIndexSaveKey", int32_t(4));
    SaveManager::Save("LastOpenedLevelIndex", int32_t(4));
    manager->UnlockNextLevel();
    EXPECT_EQ(manager->LevelIndex(), 2);
    EXPECT_EQ(Stored("LevelIndexSaveKey"), 2);
    EXPECT_EQ(Stored("LastOpenedLevelIndex"), 5);  // the one-past-the-end value is recorded
    // One advance raises one event, carrying the wrapped index rather than 5.
    EXPECT_EQ(changes, std::vector<int>{2});
}

TEST_F(LevelIndexTest, AdvancingOrGoingBackSavesBothIndicesInOneCommit) {
    std::vector<bool> inTransaction;
    // The listener runs while the index is being changed, so it can see whether the store still
    // has a transaction open at that moment.
    manager->LevelIndexChanged.Add([&](int) { inTransaction.push_back(platform::PlayerStore::Instance().InTransaction()); });
    manager->UnlockNextLevel();
    manager->LoadPreviousLevel();
    EXPECT_EQ(inTransaction, (std::vector<bool>{true, true}));
    EXPECT_FALSE(platform::PlayerStore::Instance().InTransaction());
    // The manager went from 0 to 1 and back to 0. The last opened index keeps the highest value
    // reached, while the current index follows the step back.
    EXPECT_EQ(Stored("LastOpenedLevelIndex"), 1);
    EXPECT_EQ(Stored("LevelIndexSaveKey"), 0);
}

// Saved indices the game cannot use are repaired when first read: once, with a warning naming the
// key, to an index that plays the level the saved one mapped onto (or the first one).
TEST_F(LevelIndexTest, AnUnusableSavedIndexIsRepairedOnceAndAdvancingStaysInTheMainLevels) {
    // An expected value of -1 leaves the repaired index open and checks just the level it plays.
    // For the others, 5 becomes 2 + (5 - 2) % 3 = 2 and 7 becomes 2 + (7 - 2) % 3 = 4.
    struct Case { const char* what; std::function<void()> store; int expected; };
    const Case cases[] = {
        {"negative", [] { SaveManager::Save("LevelIndexSaveKey", int32_t(-7)); }, 0},
        {"one past the end", [] { SaveManager::Save("LevelIndexSaveKey", int32_t(5)); }, 2},
        {"far past the end", [] { SaveManager::Save("LevelIndexSaveKey", int32_t(7)); }, 4},
        {"largest", [] { SaveManager::Save("LevelIndexSaveKey", int32_t(2147483647)); }, -1},
        {"a text", [] { SaveManager::Save("LevelIndexSaveKey", std::string("abc")); }, 0},
        {"a float", [] { SaveManager::Save("LevelIndexSaveKey", 2.0f); }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.store();
        // Each case needs a new manager, because one that has already read its index would not
        // look at the newly stored value.
        RecordingManager* fresh = platform::SceneNode::CreateIn(Engine().CreateScene("Fresh"), "Levels")->AddComponent<RecordingManager>();
        fresh->Init(&config);
        platform::LogCapture log;
        const int index = fresh->LevelIndex();
        if (c.expected >= 0) {
            EXPECT_EQ(index, c.expected);
        }
        // For the largest integer, (2147483647 - 2) % 3 is 2, so the repaired index has to play
        // the third main level.
        EXPECT_EQ(fresh->GetLevelData(index), config.GetLevelData(c.expected >= 0 ? c.expected : 2147483647))
            << "the repaired index plays another level than the saved one";
        // The repaired index is written back, so the next run finds a usable value.
        EXPECT_EQ(Stored("LevelIndexSaveKey"), index);
        ASSERT_EQ(log.Count(platform::LogLevel::Warning), 1u);
        EXPECT_NE(log.Texts(platform::LogLevel::Warning)[0].find("\"LevelIndexSaveKey\""), std::string::npos);
        fresh->UnlockNextLevel();
        // A tutorial index may move on by one, but an index of 2 or more must stay between 2 and
        // 4, even when 4 wraps.
        EXPECT_GE(fresh->LevelIndex(), index < 2 ? index : 2) << "a win went back into the tutorial";
        EXPECT_LE(fresh->LevelIndex(), 4);
        EXPECT_EQ(log.Count(platform::LogLevel::Warning), 1u);
    }
    SaveManager::Save("LastOpenedLevelIndex", int32_t(-3));
    platform::LogCapture log;
    // The fixture's own manager has not read this key yet, so the first call repairs it and the
    // second must not warn again.
    EXPECT_EQ(manager->LastOpenedLevelIndex(), 0);
    EXPECT_EQ(manager->LastOpenedLevelIndex(), 0);
    EXPECT_EQ(log.Count(platform::LogLevel::Warning), 1u);
}

TEST_F(LevelIndexTest, TheTutorialPlaysOnceAndTheMainLevelsCycle) {
    std::vector<int> played;
    for (int i = 0; i < 9; ++i) {
        played.push_back(manager->LevelIndex());
        // The index is noted before this call and the load happens inside it, so loads runs one
        // level ahead of played.
        manager->LoadNextLevel();
    }
    EXPECT_EQ(played, (std::vector<int>{0, 1, 2, 3, 4, 2, 3, 4, 2}));
    EXPECT_EQ(manager->loads, (std::vector<int>{1, 2, 3, 4, 2, 3, 4, 2, 3}));
    // The first wrap records 5, and the later passes through 2, 3 and 4 do not lower it.
    EXPECT_EQ(manager->LastOpenedLevelIndex(), 5);
}

// The index is held at 0 instead of becoming -1, yet the load and the change event still take
// place.
TEST_F(LevelIndexTest, GoingBackFromTheFirstLevelReloadsIt) {
    manager->LoadPreviousLevel();
    EXPECT_EQ(manager->LevelIndex(), 0);
    EXPECT_EQ(manager->loads, std::vector<int>{0});
    EXPECT_EQ(changes, std::vector<int>{0});
}

TEST_F(LevelIndexTest, IndicesMapOntoTutorialThenMainLevelsAndNegativeOnesThrow) {
    struct Case { int index; LevelDataBase* expected; bool tutorial; };
    // The values cover both tutorials, the ends of the main range and indices beyond it. For 1000,
    // 998 % 3 is 2, so the third main level is expected.
    const std::vector<Case> cases = {
        {0, config.Tutorial[0].get(), true}, {1, config.Tutorial[1].get(), true},
        {2, config.Main[0].get(), false},    {4, config.Main[2].get(), false},
        {5, config.Main[0].get(), false},    {7, config.Main[2].get(), false},
        {1000, config.Main[(1000 - 2) % 3].get(), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(manager->GetLevelData(c.index), c.expected) << "index " << c.index;
        manager->LevelIndex(c.index);
        EXPECT_EQ(manager->IsTutorialLevel(), c.tutorial) << "index " << c.index;
    }
    EXPECT_THROW(manager->GetLevelData(-1), std::range_error);
}

TEST_F(LevelIndexTest, TheIndexIsReadOnceAndThenMirrorsWhatWasWritten) {
    SaveManager::Save("LevelIndexSaveKey", int32_t(3));
    EXPECT_EQ(manager->LevelIndex(), 3);
    // Writing to the save directly leaves the manager's copy at 3; only its own setter changes
    // both.
    SaveManager::Save("LevelIndexSaveKey", int32_t(1));  // behind the manager's back
    EXPECT_EQ(manager->LevelIndex(), 3);
    manager->LevelIndex(4);
    EXPECT_EQ(Stored("LevelIndexSaveKey"), 4);
}

}  // namespace

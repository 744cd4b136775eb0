/*
 * Exercises the legacy level flow, in which events connect a static level manager, a handler for
 * the started and paused state, and generators that build the level. Tests either build a small
 * scene and send events, or work on the manager's static functions and saved keys without a scene.
 * They check the recorded event names, the reported index changes, the player statistics and the
 * stored values. The manager and the variable tracker are static and outlive a test, so set-up and
 * tear-down both reset them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "flow/FlowFixture.h"
#include "flow/events/FlowEvents.h"
#include "flow/legacy/GameLogic.h"
#include "flow/legacy/LegacyLevelManager.h"
#include "flow/legacy/LevelGenerator.h"
#include "flow/stats/GlobalParameters.h"
#include "flow/stats/PlayerStats.h"
#include "framework/events/EventDisposal.h"
#include "framework/events/EventManager.h"
#include "meta/tracking/VariableTracker.h"
#include "persistence/SaveManager.h"
#include "platform/core/Log.h"
#include "platform/store/PlayerStore.h"

namespace {

using flow::LegacyLevelManager;
using framework::EventManager;
using persistence::SaveManager;

// The legacy flow in a scene: GameLogic with a child GameStateHandler, a LegacyLevelManager with
// one runner generator, over T = 2 tutorial and M = 3 main runner levels.
class LegacyFlowTest : public flow_test::FlowFixture {
protected:
    void SetUp() override {
        FlowFixture::SetUp();
        Write("Configs/PopupsConfig.json", R"({ "AfterWin": 3, "AfterLose": 3 })");
        Write("Configs/AnalyticsConfig.json", R"({ "EnableVariableTracking": true, "_isAutoSave": true })");
        // Resetting comes before the configuration and the handlers are installed, so this test
        // starts without anything from the one before.
        LegacyLevelManager::ResetStatics();
        meta::VariableTracker::ResetForNewRun();
        for (int i = 0; i < 2; ++i) config.Tutorial.push_back(std::make_unique<flow::RunnerLevelData>());
        for (int i = 0; i < 3; ++i) config.Main.push_back(std::make_unique<flow::RunnerLevelData>());
        // The manager works on the fixture's own level objects, as the pointer comparisons in the
        // tests show, so config has to outlive its use; TearDown resets the manager before the
        // fixture goes away.
        LegacyLevelManager::SetConfig(&config);
        LegacyLevelManager::LevelIndexChanged.Add([this](int value) { changes.push_back(value); });
        LegacyLevelManager::LevelLoaded.Add([this] { ++loaded; });
        for (auto key : {flow::GameStatesEM::EndGame, flow::GameStatesEM::OnWin, flow::GameStatesEM::OnFail}) Record(key);
        for (auto key : {flow::PopupsEnum::OpenStartGame, flow::PopupsEnum::OpenWinPopup, flow::PopupsEnum::OpenLosePopup}) Record(key);
    }
    void TearDown() override {
        // The order matters: first the callbacks that write into this fixture, then the scenes
        // while their engine still exists, then the static state, and the engine last.
        subscriptions.Dispose();
        for (platform::Scene* scene : Engine().Scenes()) Engine().DestroyScene(*scene);  // ends the tracking
        LegacyLevelManager::ResetStatics();
        meta::VariableTracker::ResetForNewRun();
        FlowFixture::TearDown();
    }
    // Builds the scene; its GameLogic restarts the game on its first frame.
    void BuildScene() {
        platform::Scene& scene = Engine().CreateScene("Legacy");
        platform::SceneNode* levels = platform::SceneNode::CreateIn(scene, "Levels");
        auto* generator = levels->AddComponent<flow::RunnerLevelGenerator>();
        // The generator is registered before the first frame, when the game restarts and a level
        // has to be generated.
        levels->AddComponent<LegacyLevelManager>()->Generators.push_back(generator);
        platform::SceneNode* root = platform::SceneNode::CreateIn(scene, "GameLogic");
        // The handler sits on a child node and is in place before GameLogic is added, which is
        // expected to find it as its States().
        states = platform::SceneNode::Create("States", root)->AddComponent<flow::GameStateHandler>();
        logic = root->AddComponent<flow::GameLogic>();
        Engine().Step(0.05f);
    }
    template <class E> void Record(E key) {
        std::string name(framework::EnumText(key).View());
        subscriptions.Add(EventManager::Add(key, framework::Action<>([this, name] { events.push_back(name); })));
    }

    flow::LevelsConfig config;
    // Both pointers stay null until BuildScene; the components belong to their scene nodes, not to
    // the fixture.
    flow::GameStateHandler* states = nullptr;
    flow::GameLogic* logic = nullptr;
    framework::EventDisposal subscriptions;
    std::vector<std::string> events;
    // The indices reported by LevelIndexChanged, in order, including one that is passed through on
    // the way to another.
    std::vector<int> changes;
    int loaded = 0;
};

TEST_F(LegacyFlowTest, StartingCountsAPlayAndAsksForTheStartPopup) {
    BuildScene();
    EXPECT_EQ(flow::GameLogic::Instance(), logic);
    EXPECT_EQ(logic->States(), states);
    EXPECT_EQ(flow::PlayerStats::PlaysCount(), 1);
    EXPECT_EQ(flow::GlobalParameters::AttemptCount(), 1);
    EXPECT_EQ(events, std::vector<std::string>{"OpenStartGame"});
    EXPECT_EQ(loaded, 1);
    EXPECT_EQ(LegacyLevelManager::CurrentLevelData(), config.Tutorial[0].get());
    EXPECT_TRUE(LegacyLevelManager::IsTutorialLevelIndex(0));
    EXPECT_FALSE(LegacyLevelManager::IsTutorialLevelIndex(1));
}

TEST_F(LegacyFlowTest, AWinBeforeTheStartPopupClosesIsIgnoredAndAFailAfterAWinToo) {
    BuildScene();
    // The game is not started until the start popup closes, so this win must not count.
    EventManager::Invoke(flow::MainEnumEvent::Win);
    EXPECT_EQ(flow::PlayerStats::WinsCount(), 0);

    EventManager::Invoke(flow::GameStatesEM::StartGame);  // the start popup was closed
    EXPECT_TRUE(states->IsStarted);
    // The accepted win ends the started state, which is why the fail 1 s later is ignored. The
    // win's popup is due at 3 s: the checks fall at 2.9 s and 3.1 s. The last one, at 5.1 s, lies
    // past 1 + 3 = 4 s, when a lose popup for the fail would have come.
    EventManager::Invoke(flow::MainEnumEvent::Win);
    Step(1);
    EventManager::Invoke(flow::MainEnumEvent::Fail);
    EXPECT_FALSE(states->IsStarted);
    EXPECT_EQ(flow::PlayerStats::WinsCount(), 1);
    Step(1.9f);
    EXPECT_EQ(events, (std::vector<std::string>{"OpenStartGame", "EndGame", "OnWin"}));
    Step(0.2f);
    EXPECT_EQ(events, (std::vector<std::string>{"OpenStartGame", "EndGame", "OnWin", "OpenWinPopup"}));
    Step(2);
    EXPECT_EQ(events.size(), 4u);  // the fail never asks for the lose popup
}

TEST_F(LegacyFlowTest, NextLevelAdvancesTheSavedKeysAndStartsAgain) {
    BuildScene();
    EventManager::Invoke(flow::MainEnumEvent::NextLevel);
    EXPECT_EQ(LegacyLevelManager::LevelIndex(), 1);
    EXPECT_EQ(LegacyLevelManager::LastOpenedLevelIndex(), 1);
    EXPECT_EQ(LegacyLevelManager::CurrentLevelIndex(), 1);
    EXPECT_EQ(LegacyLevelManager::CurrentLevelData(), config.Tutorial[1].get());
    // One play was counted by the start and one by the level that follows.
    EXPECT_EQ(flow::PlayerStats::PlaysCount(), 2);
    meta::VariableData passed;
    ASSERT_TRUE(meta::VariableTracker::TryGetData("Level Passed", passed));
    EXPECT_EQ(passed.CurrentIntValue, 1);
}

TEST_F(LegacyFlowTest, TwoPausesLeaveTheGameUnpaused) {
    BuildScene();
    EventManager::Invoke(flow::MainEnumEvent::Pause);
    EXPECT_TRUE(states->IsPaused);
    // Pause is a toggle, not a request for a state, so the second event undoes the first.
    EventManager::Invoke(flow::MainEnumEvent::Pause);
    EXPECT_FALSE(states->IsPaused);
}

TEST_F(LegacyFlowTest, UnlockingPastTheLastMainLevelPassesThroughTheEndAndWrapsToTheFirstMainLevel) {
    // With 2 tutorial and 3 main levels, index 4 is the last. Unlocking steps to 5, reports it,
    // then wraps to 2, the first main level, and reports that as well. RealLevelIndex does not
    // wrap and keeps 5.
    SaveManager::Save("LevelIndex", int32_t(4));
    SaveManager::Save("RealLevelIndex", int32_t(4));
    LegacyLevelManager::UnlockNextLevel();
    EXPECT_EQ(platform::PlayerStore::Instance().GetInt("LevelIndex", -1), 2);
    EXPECT_EQ(platform::PlayerStore::Instance().GetInt("RealLevelIndex", -1), 5);
    EXPECT_EQ(changes, (std::vector<int>{5, 2}));
}

TEST_F(LegacyFlowTest, UnusableSavedIndicesAreRepairedBeforeTheyLockOrOverflow) {
    // A negative index becomes 0. The largest int becomes 2147483646, which leaves room for the
    // increment in UnlockNextLevel: it ends at 2147483647 instead of overflowing. Each key warns
    // once, although it is read again by the unlock.
    SaveManager::Save("LevelIndex", int32_t(-7));
    SaveManager::Save("RealLevelIndex", int32_t(2147483647));
    platform::LogCapture log;
    EXPECT_EQ(LegacyLevelManager::LevelIndex(), 0);
    EXPECT_EQ(LegacyLevelManager::LastOpenedLevelIndex(), 2147483646);
    LegacyLevelManager::UnlockNextLevel();
    EXPECT_EQ(platform::PlayerStore::Instance().GetInt("LevelIndex", -1), 1);
    EXPECT_EQ(platform::PlayerStore::Instance().GetInt("RealLevelIndex", -1), 2147483647);
    EXPECT_EQ(log.Count(platform::LogLevel::Warning), 2u);
    EXPECT_EQ(log.Count(platform::LogLevel::Error), 0u);
}

TEST_F(LegacyFlowTest, RevisitingAnOlderLevelMovesWithoutTouchingTheSavedKeys) {
    SaveManager::Save("LevelIndex", int32_t(3));
    SaveManager::Save("RealLevelIndex", int32_t(3));
    BuildScene();
    EXPECT_EQ(LegacyLevelManager::CurrentLevelIndex(), 3);
    // Index 3 is Main[1], because the two tutorials come first. Going back gives index 2, Main[0];
    // the saved keys stay at 3 and no index change is reported, so looking at an older level costs
    // no progress.
    LegacyLevelManager::LoadPreviewLevel();
    EXPECT_EQ(LegacyLevelManager::CurrentLevelIndex(), 2);
    EXPECT_EQ(LegacyLevelManager::CurrentLevelData(), config.Main[0].get());
    LegacyLevelManager::NextLevel();  // still behind the last opened level: just the next one
    EXPECT_EQ(LegacyLevelManager::CurrentLevelIndex(), 3);
    EXPECT_EQ(LegacyLevelManager::CurrentLevelData(), config.Main[1].get());
    EXPECT_EQ(platform::PlayerStore::Instance().GetInt("LevelIndex", -1), 3);
    EXPECT_EQ(platform::PlayerStore::Instance().GetInt("RealLevelIndex", -1), 3);
    EXPECT_TRUE(changes.empty());
    EXPECT_THROW(LegacyLevelManager::PreviewLevelPrefab(0), std::range_error);
}

TEST_F(LegacyFlowTest, AGeneratorRefusesLevelDataOfAnotherKind) {
    platform::SceneNode* node = platform::SceneNode::CreateIn(Engine().CreateScene("G"), "G");
    auto* generator = node->AddComponent<flow::SimpleLevelGenerator>();
    flow::RunnerLevelData runner;
    try {
        // Only the wrong-kind error is caught below; any other exception fails the test.
        generator->Generate(&runner);
        FAIL() << "expected an error";
    } catch (const flow::WrongLevelKindError& e) {
        // The text is compared byte by byte, so this file and the source of the message need the
        // same encoding.
        EXPECT_STREQ(e.what(), "этот уровень имеет другой тип");
    }
}

TEST_F(LegacyFlowTest, PreparingThePlayerHandsTheSinglePlayerToTheGenerators) {
    platform::Scene& scene = Engine().CreateScene("Player");
    platform::SceneNode* root = platform::SceneNode::CreateIn(scene, "Player");
    auto* player = root->AddComponent<flow::SinglePlayer>();
    root->AddComponent<flow::PlayerLogic>();
    std::vector<flow::SinglePlayer*> handed;
    subscriptions.Add(EventManager::Add<flow::SinglePlayer*>(
        flow::GenerateEnumEM::SetPlayer,
        framework::Action<flow::SinglePlayer* const&>([&](flow::SinglePlayer* const& p) { handed.push_back(p); })));
    // The payload type is spelled out because it is part of the channel's key, and a bare nullptr
    // would not be deduced as LevelDataBase*.
    EventManager::Invoke<flow::LevelDataBase*>(flow::MainEnumEvent::PreparePlayer, nullptr);
    EXPECT_EQ(flow::SinglePlayer::Instance(), player);
    EXPECT_EQ(handed, std::vector<flow::SinglePlayer*>{player});
    EventManager::Invoke(flow::MainEnumEvent::PreparePlayer);  // the argument-less form is another channel
    EXPECT_EQ(handed.size(), 1u);
}

}  // namespace

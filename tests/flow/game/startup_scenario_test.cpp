/*
 * Plays the game's start-up and level flow over a small content set in temporary folders.
 * StartApplication loads the boot scene, stepping the engine brings in the other scenes and fades
 * the splash, and events such as Win, Fail, NextLevel and Restart then drive the game. The results
 * are read from the current level's name, the recorded event names, the player store and the
 * captured log. Time is simulated, so delays are checked by how far the engine has been stepped.
 * Content has to be written before StartApplication, and Reopen followed by StartApplication acts
 * as a second launch over the same store.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "flow/FlowFixture.h"
#include "flow/events/FlowEvents.h"
#include "flow/game/AppSetup.h"
#include "flow/game/GameContext.h"
#include "flow/game/ProjectContext.h"
#include "flow/levels/LevelContentCheck.h"
#include "flow/stats/GlobalParameters.h"
#include "framework/events/EventDisposal.h"
#include "framework/diagnostics/LoadFailure.h"
#include "framework/events/EventManager.h"
#include "framework/routines/RuntimeDispatcher.h"
#include "persistence/SaveManager.h"
#include "platform/app/Application.h"
#include "platform/core/Log.h"
#include "platform/nav/NavigationWorld.h"
#include "platform/scene/SceneManager.h"
#include "platform/store/PlayerStore.h"

namespace {

using flow::MainEnumEvent;
using flow::PopupsEnum;
using flow_test::RecordingLevel;
using framework::EventManager;

// References have the form "node path:component type", so renaming a node here means changing the
// paths too. It is a constant because the test of broken set-ups has to put this scene back after
// replacing it.
const char* const kGameScene = R"({ "nodes": [
    { "name": "Enter", "components": [ { "type": "GameEnterPoint", "_gameContext": "Enter/Context:GameContext" } ],
      "children": [ { "name": "Context", "components": [
        { "type": "GameContext", "GameStatesManager": "Enter/Context:GameStatesManager", "LevelManager": "Enter/Context:PrefabLevelManager" },
        { "type": "GameStatesManager" }, { "type": "PrefabLevelManager" } ] } ] } ] })";

// The start-up of the game over test content: a boot scene with the project context and its two
// overlays, a UI scene, a game scene with a template-based level manager, and 2 tutorial plus 3
// main level templates L0..L4.
class StartupScenarioTest : public flow_test::FlowFixture {
protected:
    void SetUp() override {
        // The base set-up comes first: it writes the save configuration and creates the engine
        // that everything below works with.
        FlowFixture::SetUp();
        // Boot is first, so it is the scene that LoadScene(0) loads. UI and Game have to match the
        // names given in LevelsConfig.json below.
        Write("Scenes/build.json", R"({ "scenes": ["Boot", "UI", "Game"] })");
        Write("Scenes/Boot.json", R"({ "nodes": [
          { "name": "Enter", "components": [ { "type": "ProjectEnterPoint", "_projectContext": "Context:ProjectContext" } ] },
          { "name": "Context", "components": [
              { "type": "ProjectContext", "LoadingScreen": "Context/Loading:LoadingScreen", "SplashScreen": "Context/Splash:SplashScreen" } ],
            "children": [
              { "name": "Loading", "components": [ { "type": "CanvasGroup" },
                  { "type": "LoadingScreen", "_canvasGroup": "Context/Loading:CanvasGroup", "_image": "Context/Loading/Bar:Image" } ],
                "children": [ { "name": "Bar", "components": [ { "type": "Image" } ] } ] },
              { "name": "Splash", "components": [ { "type": "CanvasGroup" },
                  { "type": "SplashScreen", "_canvasGroup": "Context/Splash:CanvasGroup", "_speed": 2 } ] } ] } ] })");
        Write("Scenes/UI.json", R"({ "nodes": [ { "name": "Canvas" } ] })");
        Write("Scenes/Game.json", kGameScene);
        // Level indices run through both lists: 0 and 1 are the tutorials L0 and L1, 2 to 4 are
        // the main levels L2 to L4. Past the end only the main levels repeat, so 5 is L2 again and
        // 6 is L3.
        Write("Configs/LevelsConfig.json", R"({ "GameSceneName": "Game", "UIScene": "UI",
          "Tutorial": [ { "$type": "ResourceNameLevelData", "PrefabName": "L0" }, { "$type": "ResourceNameLevelData", "PrefabName": "L1" } ],
          "Main": [ { "$type": "ResourceNameLevelData", "PrefabName": "L2" }, { "$type": "ResourceNameLevelData", "PrefabName": "L3" },
                    { "$type": "ResourceNameLevelData", "PrefabName": "L4" } ] })");
        Write("Configs/FramerateConfig.json", R"({ "TargetFrameRate": 30 })");
        // Seconds between the end of a level and the request for its popup; the steps in the tests
        // below are chosen around this 3.
        Write("Configs/PopupsConfig.json", R"({ "AfterWin": 3, "AfterLose": 3 })");
        for (const char* name : {"L0", "L1", "L2", "L3", "L4"}) WriteLevelTemplate(name);
        Record(PopupsEnum::OpenWinPopup);
        Record(PopupsEnum::OpenLosePopup);
        Record(flow::GameStatesEM::OnWin);
        Record(flow::GameStatesEM::OnFail);
    }
    void TearDown() override {
        // The recorded callbacks hold a pointer to this fixture, so they are removed before the
        // base class takes the engine down.
        subscriptions.Dispose();
        FlowFixture::TearDown();
    }

    // What the game executable does before its first frame.
    void StartApplication() {
        framework::RuntimeDispatcher::CreateAtStartup();
        platform::SceneManager::LoadScene(0);
        flow::AppSetup::Init();
    }
    template <class E> void Record(E key) {
        // The text is copied into a string that the callback owns, because the callback outlives
        // this call.
        std::string name(framework::EnumText(key).View());
        subscriptions.Add(EventManager::Add(key, framework::Action<>([this, name] { events.push_back(name); })));
    }
    // The level object now in play: its node's name, "" when none.
    std::string CurrentLevelName() {
        // Both the context and the level may be missing, before the game scene is loaded and while
        // the splash still fades in; either way the name is empty.
        flow::GameContext* context = flow::GameContext::Instance();
        gameplay::LevelBase* level = context ? context->LevelManager()->CurrentLevel() : nullptr;
        return level ? level->Node().Name() : "";
    }
    // An error whose text is `text`, or ends with it after a file's folder.
    static bool HasError(const platform::LogCapture& log, const std::string& text) {
        // The longer text must have a slash right before the match, so
        // "<folder>/Configs/LevelsConfig.json: ..." matches "Configs/LevelsConfig.json: ...",
        // while a file name that merely ends alike does not. The size test excludes equal lengths,
        // which the first comparison has already handled.
        for (const std::string& e : log.Texts(platform::LogLevel::Error))
            if (e == text || (e.size() > text.size() && e.ends_with("/" + text))) return true;
        return false;
    }
    // Reads the store directly, past the save facade; -1 means that no index was ever written.
    int SavedIndex() { return platform::PlayerStore::Instance().GetInt("LevelIndexSaveKey", -1); }

    framework::EventDisposal subscriptions;
    // Names of the recorded events in the order they arrived, so a test can compare order as well
    // as content.
    std::vector<std::string> events;
};

TEST_F(StartupScenarioTest, AFreshStartLoadsTheScenesAndThenLevelZeroUnderTheSplash) {
    StartApplication();
    // Checked before any step: the frame rate from the configuration applies as soon as
    // StartApplication returns.
    EXPECT_EQ(platform::Application::TargetFrameRate(), 30);
    ASSERT_NE(framework::RuntimeDispatcher::Instance(), nullptr);
    // Five frames of 0.05 s: enough for the UI and Game scenes to be loaded, too few for the
    // splash to cover the screen, which the level waits for.
    Step(0.25f);
    flow::ProjectContext* project = flow::ProjectContext::Instance();
    ASSERT_NE(project, nullptr);
    EXPECT_NE(platform::SceneManager::GetSceneByName("UI"), nullptr);
    EXPECT_NE(platform::SceneManager::GetSceneByName("Game"), nullptr);
    EXPECT_EQ(CurrentLevelName(), "");  // still fading in
    Step(1.5f);
    EXPECT_EQ(CurrentLevelName(), "L0");
    // The cast holds because the templates written in SetUp carry a RecordingLevel as their level
    // component.
    auto* level = static_cast<RecordingLevel*>(flow::GameContext::Instance()->LevelManager()->CurrentLevel());
    EXPECT_EQ(level->inits, 1);
    // The level has to belong to the game scene, not to the boot or UI scene that is loaded beside
    // it.
    EXPECT_EQ(level->Node().GetScene(), platform::SceneManager::GetSceneByName("Game"));
    EXPECT_EQ(project->SplashScreen()->GetComponent<platform::CanvasGroup>()->alpha, 0);
    EXPECT_EQ(project->LoadingScreen()->GetComponent<platform::CanvasGroup>()->alpha, 0);
}

TEST_F(StartupScenarioTest, ASavedIndexPastTheLastLevelLoadsAMainLevel) {
    // Five levels take the indices 0 to 4, so 5 is the first one past the end: 2 + (5 - 2) % 3 =
    // 2, which is L2 and not the first tutorial.
    persistence::SaveManager::Save("LevelIndexSaveKey", int32_t(5));
    StartApplication();
    Step(2);
    EXPECT_EQ(CurrentLevelName(), "L2");
}

TEST_F(StartupScenarioTest, BadStoredProgressIsRepairedOnceAndPlayGoesOn) {
    // "first" is the level expected after the bad value is met, "afterWin" the one after a win and
    // also after the next launch. The cycle alone would put 2147483647 on 2 + 2147483645 % 3 = 4,
    // so the expected L2 shows that the index is replaced and not just wrapped.
    struct Case { const char* what; std::function<void()> store; const char* first; const char* afterWin; };
    const Case cases[] = {
        {"negative index", [] { persistence::SaveManager::Save("LevelIndexSaveKey", int32_t(-7)); }, "L0", "L1"},
        {"largest index", [] { persistence::SaveManager::Save("LevelIndexSaveKey", int32_t(2147483647)); }, "L2", "L3"},
        {"index of another type", [] { persistence::SaveManager::Save("LevelIndexSaveKey", std::string("abc")); }, "L0", "L1"},
        {"level number no number", [] { persistence::SaveManager::Save("LEVELNUM", std::string("abc")); }, "L0", "L1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The first launch plants the bad value and plays one win. The second runs over the same
        // store and must find usable progress without another warning.
        for (int start = 0; start < 2; ++start) {
            Reopen();
            if (start == 0) {
                // Clears what the previous case left behind. The second launch must not do this,
                // as it checks what the first one saved.
                platform::PlayerStore::Instance().DeleteAll();
                c.store();
            }
            platform::LogCapture log;
            StartApplication();
            Step(2);
            EXPECT_EQ(CurrentLevelName(), start == 0 ? c.first : c.afterWin);
            // The [0] is safe to index because the message is only evaluated when the expectation
            // fails, and then there is at least one error.
            EXPECT_EQ(log.Count(platform::LogLevel::Error), 0u) << log.Texts(platform::LogLevel::Error)[0];
            // A bad index is noticed during start-up. A bad level number is noticed only when the
            // win below reads it, so that case has no warning yet and reaches its one warning
            // later.
            EXPECT_EQ(log.Count(platform::LogLevel::Warning), start == 0 && std::string(c.what) != "level number no number" ? 1u : 0u);
            if (start > 0) continue;
            // A win as the win popup runs it: the shown number goes up, the index advances.
            flow::GlobalParameters::DoubleLevelNumber(flow::GlobalParameters::DoubleLevelNumber() + 1);
            EventManager::Invoke(MainEnumEvent::NextLevel);
            Step(2);
            EXPECT_EQ(CurrentLevelName(), c.afterWin);
            // The shown number counts from 1 whether its key is absent or holds text, so one win
            // makes it 2 in each case.
            EXPECT_EQ(flow::GlobalParameters::DoubleLevelNumber(), 2);
            EXPECT_EQ(log.Count(platform::LogLevel::Error), 0u);
            EXPECT_EQ(log.Count(platform::LogLevel::Warning), 1u) << "one warning, naming the key";
            if (log.Count(platform::LogLevel::Warning) == 1u) {
                const std::string warning = log.Texts(platform::LogLevel::Warning)[0];
                EXPECT_TRUE(warning.find("\"LevelIndexSaveKey\"") != std::string::npos ||
                            warning.find("\"LEVELNUM\"") != std::string::npos) << warning;
            }
        }
    }
}

TEST_F(StartupScenarioTest, AWinAndALaterFailRequestBothPopupsAfterTheirDelays) {
    StartApplication();
    Step(2);
    // Counting from this win, its popup is due at 3 s. The fail comes at 1 s and its popup is due
    // at 4 s. The steps below look at 2.9 s (neither), 3.1 s (win only) and 4.1 s (both), so the
    // fail neither cancels nor delays the win's popup.
    EventManager::Invoke(MainEnumEvent::Win);
    EXPECT_EQ(events, std::vector<std::string>{"OnWin"});
    Step(1);
    EventManager::Invoke(MainEnumEvent::Fail);
    Step(1.9f);
    EXPECT_EQ(events, (std::vector<std::string>{"OnWin", "OnFail"}));
    Step(0.2f);
    EXPECT_EQ(events, (std::vector<std::string>{"OnWin", "OnFail", "OpenWinPopup"}));
    Step(1);
    EXPECT_EQ(events, (std::vector<std::string>{"OnWin", "OnFail", "OpenWinPopup", "OpenLosePopup"}));
}

TEST_F(StartupScenarioTest, NextLevelSavesIndexOneLoadsItAndTheNextStartBeginsThere) {
    StartApplication();
    Step(2);
    EventManager::Invoke(MainEnumEvent::NextLevel);
    // Read before any step: the index is stored within the event call, so closing the game during
    // the fade would not lose the progress.
    EXPECT_EQ(SavedIndex(), 1);
    Step(2);
    EXPECT_EQ(CurrentLevelName(), "L1");
    EXPECT_EQ(Engine().FindObjectsOfType<RecordingLevel>().size(), 1u);  // the old level is gone

    Reopen();
    StartApplication();
    Step(2);
    EXPECT_EQ(CurrentLevelName(), "L1");
}

TEST_F(StartupScenarioTest, RestartAfterALossReloadsTheSameLevelAsANewObject) {
    StartApplication();
    Step(2);
    // A Ref can still be asked whether its object is alive after the level is destroyed; a raw
    // pointer could not.
    platform::Ref<gameplay::LevelBase> first = flow::GameContext::Instance()->LevelManager()->CurrentLevel();
    EventManager::Invoke(MainEnumEvent::Fail);
    // Just past the 3 s delay, so the lose popup has been requested before the restart.
    Step(3.1f);
    EXPECT_EQ(events, (std::vector<std::string>{"OnFail", "OpenLosePopup"}));
    EventManager::Invoke(MainEnumEvent::Restart);
    Step(2);
    EXPECT_FALSE(first.IsAlive());
    EXPECT_EQ(CurrentLevelName(), "L0");
    EXPECT_EQ(SavedIndex(), -1);  // a restart never writes the index
}

TEST_F(StartupScenarioTest, TutorialLevelsPlayOnceAndMainLevelsCycle) {
    StartApplication();
    Step(2);
    std::vector<std::string> played{CurrentLevelName()};
    // Six advances from index 0. The fifth passes the end of the list and comes back to L2, since
    // tutorials are not repeated.
    for (int i = 0; i < 6; ++i) {
        EventManager::Invoke(MainEnumEvent::NextLevel);
        Step(2);
        played.push_back(CurrentLevelName());
    }
    EXPECT_EQ(played, (std::vector<std::string>{"L0", "L1", "L2", "L3", "L4", "L2", "L3"}));
    // After six advances this key is expected to read 5, one less than the number of advances.
    EXPECT_EQ(platform::PlayerStore::Instance().GetInt("LastOpenedLevelIndex", -1), 5);
}

TEST_F(StartupScenarioTest, ADestroyedFlowHandlerDropsItsPendingPopupAndHearsNothingMore) {
    StartApplication();
    Step(2);
    EventManager::Invoke(MainEnumEvent::Win);
    // OnWin was already sent within the Win call, but the popup still waits for its 3 s.
    // Destroying the handler has to drop that wait; the 4 s step would otherwise reveal it.
    flow::GameContext::Instance()->GameStatesManager()->Destroy();
    Step(4);
    // With the handler gone, these events must cause neither OnFail nor a saved index.
    EventManager::Invoke(MainEnumEvent::Fail);
    EventManager::Invoke(MainEnumEvent::NextLevel);
    Step(4);
    EXPECT_EQ(events, std::vector<std::string>{"OnWin"});
    EXPECT_EQ(SavedIndex(), -1);
}

TEST_F(StartupScenarioTest, BrokenSetUpsAreReportedAndStopStartUpWithoutAnError) {
    // A null gameScene marks the case that keeps the good scene and deletes a level template
    // instead.
    struct Case { const char* what; const char* gameScene; const char* expected; };
    const Case cases[] = {
        {"no enter point", R"({ "nodes": [ { "name": "Nothing" } ] })",
         "LoadingGameScene: the game scene \"Game\" has no root GameEnterPoint"},
        {"no context", R"({ "nodes": [ { "name": "Enter", "components": [ { "type": "GameEnterPoint" } ] } ] })",
         "GameEnterPoint: _gameContext is not set; no level is loaded"},
        {"missing template", nullptr, "Configs/LevelsConfig.json: /Tutorial/0/PrefabName: no level template Levels/L0.json"},
    };
    for (const Case& c : cases) {
        if (c.gameScene) {
            Write("Scenes/Game.json", c.gameScene);
        } else {
            // The earlier cases overwrote the game scene, so the good one is restored to leave the
            // missing template as the only fault. This case must stay last, because nothing writes
            // L0.json again.
            Write("Scenes/Game.json", kGameScene);
            std::filesystem::remove(std::filesystem::path(platform::Resources::ContentRoot()) / "Levels/L0.json");
            // Deleting the file goes past Write, which normally clears the cache, so it is cleared
            // here; a cached template could hide the missing file.
            platform::Resources::ClearCache();
        }
        Reopen();
        platform::LogCapture log;
        StartApplication();
        Step(2);
        EXPECT_TRUE(HasError(log, c.expected)) << c.what;
        EXPECT_EQ(Engine().FindObjectsOfType<RecordingLevel>().size(), 0u) << c.what;
        if (!c.gameScene) {
            EXPECT_NE(framework::LoadFailure::Message().find(c.expected), std::string::npos) << framework::LoadFailure::Message();
            // at(0) throws when validation finds nothing, which fails the test instead of reading
            // past an empty list.
            EXPECT_EQ(framework::LoadFailure::Message(), flow::CheckLevels(*flow::LevelsConfig::Instance()).at(0))
                << "the game and content validation word the fault differently";
        }
    }
}

// Each case in a fresh content folder: configurations are cached per folder.
class UnloadableLevelList : public StartupScenarioTest, public ::testing::WithParamInterface<std::pair<const char*, const char*>> {};

TEST_P(UnloadableLevelList, IsALoadFailureInTheWordsOfContentValidation) {
    // Replaces the valid list from SetUp; the engine is then reopened so that the launch starts
    // from this one.
    Write("Configs/LevelsConfig.json", GetParam().first);
    Reopen();
    platform::LogCapture log;
    StartApplication();
    Step(2);
    const std::string expected = GetParam().second;
    // Only the end is compared, since the message may begin with the temporary folder's path.
    EXPECT_TRUE(framework::LoadFailure::Message().ends_with(expected)) << framework::LoadFailure::Message();
    EXPECT_TRUE(HasError(log, expected));
    // The empty list has to be caught as a content fault before the flow's routine runs into it
    // and stops with an exception.
    EXPECT_FALSE(log.Contains(platform::LogLevel::Error, "Routine stopped by an exception: LevelsConfig: the Main level list is empty"));
    EXPECT_EQ(framework::LoadFailure::Message(), flow::CheckLevels(*flow::LevelsConfig::Instance()).at(0));
}

// The second list leaves out Tutorial altogether, which is allowed, so its missing template is the
// first main level and is reported under /Main/0.
INSTANTIATE_TEST_SUITE_P(
    Cases, UnloadableLevelList,
    ::testing::Values(std::pair{R"({ "GameSceneName": "Game", "UIScene": "UI", "Tutorial": [], "Main": [] })",
                                "Configs/LevelsConfig.json: /Main: the list of main levels is empty"},
                      std::pair{R"({ "GameSceneName": "Game", "UIScene": "UI", "Main": [ { "$type": "ResourceNameLevelData", "PrefabName": "Gone" } ] })",
                                "Configs/LevelsConfig.json: /Main/0/PrefabName: no level template Levels/Gone.json"}));

TEST_F(StartupScenarioTest, APlacedLevelGetsANavigationMeshOfItsFloorAndTheNextLevelReplacesIt) {
    // The two floors are 10 wide and 100 apart, so a search of radius 1 around one cannot find the
    // other. That lets the samples below tell which level's mesh is in use.
    Write("Levels/L0.json", R"({ "name": "L0", "components": [ { "type": "RecordingLevel" } ],
      "children": [ { "name": "Floor", "components": [ { "type": "NavWalkable", "size": [10, 1, 10] } ] } ] })");
    Write("Levels/L1.json", R"({ "name": "L1", "components": [ { "type": "RecordingLevel" } ],
      "children": [ { "name": "Floor", "position": [100, 0, 0], "components": [ { "type": "NavWalkable", "size": [10, 1, 10] } ] } ] })");
    // The system belongs to the current engine, so this reference holds only as long as the test
    // does not call Reopen.
    auto& navigation = Engine().RequireSystem<platform::NavigationWorld>();
    StartApplication();
    Step(2);
    ASSERT_EQ(CurrentLevelName(), "L0");
    EXPECT_TRUE(navigation.HasNavMesh());
    EXPECT_TRUE(navigation.SamplePosition({0, 0.5f, 0}, 1).has_value());

    EventManager::Invoke(MainEnumEvent::NextLevel);
    Step(2);
    ASSERT_EQ(CurrentLevelName(), "L1");
    EXPECT_TRUE(navigation.SamplePosition({100, 0.5f, 0}, 1).has_value());
    EXPECT_FALSE(navigation.SamplePosition({0, 0.5f, 0}, 1).has_value()) << "the old level's floor is gone";
}

}  // namespace

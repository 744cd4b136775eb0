/*
 * Runs the loading overlays and the main loader over scenes described in JSON and checks what the
 * player would see and which scenes stay open. A test hands an overlay a list of operations, then
 * steps the engine so that the fades and operations can proceed. The scenes come from a build
 * list, so they can be addressed by name or by position. Level scenes get extra attention: one
 * that is already open is adopted, while one that holds the current level is unloaded before the
 * next is loaded.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "flow/FlowFixture.h"
#include "flow/levels/SceneLevelManager.h"
#include "flow/loading/BasicOperations.h"
#include "flow/loading/LevelOperations.h"
#include "flow/loading/LoadingScreen.h"
#include "flow/loading/MainLoader.h"
#include "flow/loading/SplashScreen.h"
#include "helpers/Require.h"
#include "platform/core/Time.h"
#include "platform/scene/SceneManager.h"

namespace {

using flow::AsyncOperations;
using platform::SceneManager;

// A host node with a canvas group, the overlay components and a fill image.
class OverlayTest : public flow_test::FlowFixture {
protected:
    void SetUp() override {
        FlowFixture::SetUp();
        // The order gives the build indices used below: Boot is 0, " Level 3" is 1 and Other is 2.
        // The leading space belongs to the scene's name, so the file name carries it too.
        Write("Scenes/build.json", R"({ "scenes": ["Boot", " Level 3", "Other"] })");
        // References are written as node and component type, so "Loading:Image" points at the
        // Image on the node Loading.
        Write("Scenes/Boot.json", R"({ "nodes": [
          { "name": "Loading", "components": [ { "type": "CanvasGroup" }, { "type": "Image" },
              { "type": "LoadingScreen", "_canvasGroup": "Loading:CanvasGroup", "_image": "Loading:Image" } ] },
          { "name": "Splash", "components": [ { "type": "CanvasGroup" },
              { "type": "SplashScreen", "_canvasGroup": "Splash:CanvasGroup", "_speed": 2 } ] },
          { "name": "Levels", "components": [ { "type": "SceneLevelManager" } ] } ] })");
        // Decor comes first and has no level component, so the level cannot simply be taken from
        // the first root.
        Write("Scenes/ Level 3.json", R"({ "nodes": [ { "name": "Decor" }, { "name": "Level", "components": [ { "type": "RecordingLevel" } ] } ] })");
        Write("Scenes/Other.json", R"({ "nodes": [ { "name": "Thing" } ] })");
        SceneManager::LoadScene("Boot");
        // Require stops the set-up with the given description when something is missing, instead
        // of letting a null pointer reach a test.
        boot = squad_test::Require(SceneManager::GetSceneByName("Boot"), "scene Boot");
        loading = squad_test::Require(squad_test::Require(boot->Find("Loading"), "node Loading")->GetComponent<flow::LoadingScreen>(),
                                      "LoadingScreen on Loading");
        splash = squad_test::Require(squad_test::Require(boot->Find("Splash"), "node Splash")->GetComponent<flow::SplashScreen>(),
                                     "SplashScreen on Splash");
        loading->Init();
        splash->Init();
    }
    float Alpha(platform::Component* c) {
        return squad_test::Require(c->GetComponent<platform::CanvasGroup>(), "CanvasGroup on " + c->Node().Name())->alpha;
    }

    platform::Scene* boot = nullptr;
    flow::LoadingScreen* loading = nullptr;
    flow::SplashScreen* splash = nullptr;
};

TEST_F(OverlayTest, TheLoadingScreenFillsOneStepPerOperationAndThenHides) {
    auto* image = loading->GetComponent<platform::Image>();
    std::vector<float> fills;
    // The same lambda serves as both operations and as the final reading, so fills holds the bar
    // before each operation and after the last.
    auto record = [&] { fills.push_back(image->fillAmount); };
    EXPECT_EQ(Alpha(loading), 0);
    loading->Execute({std::make_shared<flow::ActionOperation>(record), std::make_shared<flow::ActionOperation>(record)});
    // The overlay is already opaque and blocks input when Execute returns, before any frame has
    // been stepped.
    EXPECT_EQ(Alpha(loading), 1);
    EXPECT_TRUE(loading->GetComponent<platform::CanvasGroup>()->blocksRaycasts);
    Step(0.2f);
    record();
    // With two operations each is worth 1/2: the first sees 0, the second 0.5, and the finished
    // bar stands at 1.
    EXPECT_EQ(fills, (std::vector<float>{0, 0.5f, 1}));
    EXPECT_EQ(Alpha(loading), 0);
    EXPECT_FALSE(loading->GetComponent<platform::CanvasGroup>()->blocksRaycasts);
}

// At speed 2 alpha rises by 2 per second, so going from 0 to 1 takes 0.5 seconds. Two frame
// lengths are tried because 0.5 is a multiple of 0.05 but not of 0.03.
TEST_F(OverlayTest, ASplashFadeAtSpeedTwoTakesHalfASecondAndEndsExactly) {
    for (float dt : {0.05f, 0.03f}) {
        double started = platform::Time::GameTime();
        // Game time is not negative, so -1 marks that the operation has not run yet and keeps the
        // stepping loop going.
        double shownAt = -1;
        splash->Execute({std::make_shared<flow::ActionOperation>([&] { shownAt = platform::Time::GameTime(); })});
        while (shownAt < 0) Engine().Step(dt);
        // The fade can only end on a frame, so the result may be late by up to one step, plus a
        // little for rounding.
        EXPECT_NEAR(shownAt - started, 0.5, dt + 1e-3) << "dt " << dt;
        // With steps of 0.03 alpha grows by 0.06 a frame and would reach 1.02 after 17 frames, so
        // exact equality shows that it is clamped.
        EXPECT_EQ(Alpha(splash), 1);
        // The fade out takes another 0.5 seconds; 0.6 leaves room for the last partial step.
        Step(0.6f, dt);
        EXPECT_EQ(Alpha(splash), 0);
        EXPECT_FALSE(splash->GetComponent<platform::CanvasGroup>()->interactable);
    }
}

TEST_F(OverlayTest, LoadingAnOpenSceneReusesItAndMakesItActive) {
    SceneManager::LoadScene("Other", platform::LoadSceneMode::Additive);
    platform::Scene* other = SceneManager::GetSceneByName("Other");
    for (auto operation : {std::make_shared<flow::LoadingScene>("Other"), std::make_shared<flow::LoadingScene>(2)}) {
        // Boot is made active again each round, so the second operation cannot pass on what the
        // first one left behind.
        SceneManager::SetActiveScene(*boot);
        loading->Execute({operation});
        Step(0.1f);
        EXPECT_EQ(operation->LoadedScene(), other);
        EXPECT_EQ(SceneManager::GetActiveScene(), other);
    }
    // Boot and Other: neither the lookup by name nor the one by index opened a second copy.
    EXPECT_EQ(SceneManager::LoadedScenes().size(), 2u);
}

TEST_F(OverlayTest, ALevelSceneOpenBeforeStartUpIsAdoptedWithoutLoading) {
    // The level scene is opened outside the manager, which therefore has no current level when the
    // operation runs.
    SceneManager::LoadScene(" Level 3", platform::LoadSceneMode::Additive);
    platform::Scene* open = SceneManager::GetSceneByName(" Level 3");
    auto* manager = boot->Find("Levels")->GetComponent<flow::SceneLevelManager>();
    flow::SceneLevelData data;
    data.BuildIndex = 1;
    splash->Execute({std::make_shared<flow::LoadingLevelByScene>(manager, &data)});
    // Fading in and out takes 0.5 seconds each, so 1.2 seconds covers the whole sequence.
    Step(1.2f);
    auto* level = static_cast<flow_test::RecordingLevel*>(manager->CurrentLevel());
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->Node().GetScene(), open);
    // The adopted level must still be initialized, exactly once and with the data passed to the
    // operation.
    EXPECT_EQ(level->inits, 1);
    EXPECT_EQ(level->initData, &data);
    EXPECT_EQ(SceneManager::GetActiveScene(), open);
    EXPECT_EQ(SceneManager::LoadedScenes().size(), 2u);
}

TEST_F(OverlayTest, ALevelSceneIsUnloadedBeforeItsSuccessorLoadsWhenALevelIsCurrent) {
    auto* manager = boot->Find("Levels")->GetComponent<flow::SceneLevelManager>();
    flow::SceneLevelData data;
    data.BuildIndex = 1;
    splash->Execute({std::make_shared<flow::LoadingLevelByScene>(manager, &data)});
    Step(1.2f);
    // The reference reports whether its target still exists, so it can be queried after the level
    // has been destroyed; a raw pointer could not.
    platform::Ref<gameplay::LevelBase> first = manager->CurrentLevel();
    ASSERT_TRUE(first.IsAlive());
    splash->Execute({std::make_shared<flow::LoadingLevelByScene>(manager, &data)});
    Step(1.2f);
    EXPECT_FALSE(first.IsAlive());
    ASSERT_NE(manager->CurrentLevel(), nullptr);
    EXPECT_EQ(manager->CurrentLevel()->Node().GetScene()->Name(), " Level 3");
    // Boot plus one level scene. The same data is used twice, so a second copy of the scene would
    // make this 3.
    EXPECT_EQ(SceneManager::LoadedScenes().size(), 2u);
}

TEST_F(OverlayTest, TheMainLoaderWritesTheSamePercentageIntoEveryTextAndReplacesTheScenes) {
    // The loader has to outlive the scenes it replaces. Placed in Boot, it would be destroyed
    // along with it.
    platform::Scene& holder = Engine().PersistentScene();
    platform::SceneNode* node = platform::SceneNode::CreateIn(holder, "Loader");
    auto* first = platform::SceneNode::Create("A", node)->AddComponent<platform::Text>();
    auto* second = platform::SceneNode::Create("B", node)->AddComponent<platform::Text>();
    Write("Scenes/Loader.json", R"({ "nodes": [] })");
    auto* loader = node->AddComponent<flow::MainLoader>();
    // Fields are set as content would set them.
    struct Setter : platform::FieldVisitor {
        platform::Object* a; platform::Object* b;
        void Visit(std::string_view name, const platform::FieldValue& value) override {
            if (name != "percents") return;
            // The list is resized before its elements are fetched, since resizing may move them
            // and leave earlier element pointers invalid.
            value.ops->resize(value.ptr, 2);
            platform::FieldValue e0 = value.ops->element(value.ptr, 0), e1 = value.ops->element(value.ptr, 1);
            e0.ops->setRef(e0.ptr, a);
            e1.ops->setRef(e1.ptr, b);
        }
    } setter;
    setter.a = first;
    setter.b = second;
    loader->VisitFields(setter);
    loader->StartRoutine(loader->LoadData("Other"));
    std::vector<std::string> seen;
    // The limit of 20 steps, one second of game time, makes a load that never finishes fail at the
    // check below instead of hanging.
    for (int i = 0; i < 20 && !SceneManager::GetSceneByName("Other"); ++i) {
        EXPECT_EQ(first->text, second->text);
        // Empty texts are skipped, so seen.front() is the first percentage shown and has a last
        // character to compare.
        if (!first->text.empty()) seen.push_back(first->text);
        Engine().Step(0.05f);
    }
    ASSERT_NE(SceneManager::GetSceneByName("Other"), nullptr);
    EXPECT_EQ(SceneManager::GetSceneByName("Boot"), nullptr);  // replaced
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.front().back(), '%');
}

// Surrounding spaces and tabs are ignored, but letter case counts and the word must come first.
// Blank and empty names are valid input and give false.
TEST(LevelSceneNameTest, NamesCountAsLevelScenesWhenTheirTrimmedTextBeginsWithLevel) {
    struct Case { const char* name; bool level; };
    for (Case c : {Case{"Level1", true}, Case{" Level 3", true}, Case{"\tLevelX ", true}, Case{"level1", false},
                   Case{"MyLevel", false}, Case{"   ", false}, Case{"", false}})
        EXPECT_EQ(flow::LoadingLevelByScene::IsLevelSceneName(c.name), c.level) << '"' << c.name << '"';
}

}  // namespace

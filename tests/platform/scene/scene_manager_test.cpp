/*
 * Checks how scenes are loaded, replaced, activated and unloaded, and how asynchronous resource
 * requests complete, using small JSON scenes written by the fixture. Synchronous loads return the
 * new scene at once, while asynchronous operations move on only when the engine steps a frame.
 * Tests therefore set up flags and callbacks first, then step, then look at the result. Nodes and
 * components that a load may destroy are mostly held through Ref, which can be asked whether its
 * target is still alive.
 */
#include <gtest/gtest.h>

#include "helpers/ContentComponents.h"
#include "helpers/ContentFixture.h"
#include "platform/content/ContentError.h"
#include "platform/core/Log.h"
#include "platform/scene/SceneManager.h"

using namespace platform;
using testcontent::TestHealth;

namespace {

// The build list gives Boot index 0 and Game index 1; Broken is left out of it and can be loaded
// by name only. Boot holds the single TestHealth and Game has none, so counting that component
// tells which scene's objects remain.
class SceneManagerTest : public ContentFixture {
protected:
    void SetUp() override {
        ContentFixture::SetUp();
        Write("Scenes/build.json", R"({"scenes": ["Boot", "Game"]})");
        Write("Scenes/Boot.json", R"({"nodes": [{"name": "Root", "components": [{"type": "TestHealth"}]}]})");
        Write("Scenes/Game.json", R"({"nodes": [{"name": "World"}, {"name": "Squad", "children": [{"name": "Unit"}]}]})");
        Write("Scenes/Broken.json", R"({"nodes": [{"name": "X", "components": [{"type": "Nope"}]}]})");
    }
};

TEST_F(SceneManagerTest, AnAdditiveLoadKeepsTheFirstSceneAndItsActiveRole) {
    std::vector<std::string> loaded;
    // The callback writes to a local vector, so it is removed by its id before that vector goes
    // out of scope.
    int id = SceneManager::AddSceneLoaded([&](Scene& s, LoadSceneMode) { loaded.push_back(s.Name()); });
    Scene& boot = SceneManager::LoadScene(0);
    Scene& game = SceneManager::LoadScene("Game", LoadSceneMode::Additive);
    SceneManager::RemoveSceneLoaded(id);
    EXPECT_EQ(boot.BuildIndex(), 0);
    EXPECT_EQ(game.BuildIndex(), 1);
    // The list keeps load order, and the active role stays with Boot because an additive load does
    // not take it over.
    ASSERT_EQ(SceneManager::LoadedScenes(), (std::vector<Scene*>{&boot, &game}));
    EXPECT_EQ(SceneManager::GetActiveScene(), &boot);
    EXPECT_EQ(SceneManager::GetSceneByBuildIndex(1), &game);
    EXPECT_EQ(loaded, (std::vector<std::string>{"Boot", "Game"}));
    ASSERT_EQ(game.RootCount(), 2u);
    EXPECT_EQ(game.GetRoot(0)->Name(), "World");  // roots in authored order
}

TEST_F(SceneManagerTest, ASingleLoadKeepsOnlyTheNodesMarkedToSurvive) {
    Scene& boot = SceneManager::LoadScene("Boot");
    SceneNode* keeper = SceneNode::Create("Keeper");
    keeper->MarkPersistent();
    // A Ref can be queried after the load below has destroyed Root, where a plain pointer would
    // dangle.
    Ref<SceneNode> root = boot.Find("Root");
    Scene& game = SceneManager::LoadScene("Game");
    EXPECT_FALSE(root.IsAlive());
    EXPECT_EQ(SceneManager::LoadedScenes(), std::vector<Scene*>{&game});
    EXPECT_EQ(SceneManager::GetActiveScene(), &game);
    // The marked node has moved out of Boot's fate into the persistent scene and is still the same
    // object, not a copy.
    EXPECT_EQ(SceneManager::PersistentScene().Find("Keeper"), keeper);
}

// Loads another scene from inside its own Update, then writes to its own member. If the load freed
// the component at once, that write would touch freed memory, so destruction has to wait until the
// call has returned.
class SceneSwitcher : public Component {
public:
    int updates = 0;
    void Update() override {
        if (++updates == 1) SceneManager::LoadScene("Game");
        updates += 10;  // still alive after the load replaced its own scene
    }
};

TEST_F(SceneManagerTest, ASingleLoadFromAComponentOfTheReplacedSceneIsSafe) {
    Scene& boot = SceneManager::LoadScene("Boot");
    Ref<SceneSwitcher> switcher = boot.Find("Root")->AddComponent<SceneSwitcher>();
    engine.Step(0.02f);
    // The component outlives its Update call but not the frame in which it asked for the load.
    EXPECT_FALSE(switcher.IsAlive());
    ASSERT_EQ(SceneManager::LoadedScenes().size(), 1u);
    EXPECT_EQ(SceneManager::LoadedScenes()[0]->Name(), "Game");
    engine.Step(0.02f);
    EXPECT_EQ(engine.Scenes().size(), 1u);
    // The only TestHealth belonged to Boot, so a count of 0 shows that the replaced scene left
    // nothing behind.
    EXPECT_EQ(engine.FindObjectsOfType<TestHealth>().size(), 0u);
}

// Starts a load from a deactivation callback, which may run while the engine is not stepping a
// frame.
class SwitchOnDisable : public Component {
public:
    void OnDisable() override { SceneManager::LoadScene("Game"); }
};

TEST_F(SceneManagerTest, ASingleLoadFromACallbackOutsideAFrameReplacesTheSceneTheDeferredWay) {
    Scene& boot = SceneManager::LoadScene("Boot");
    SceneNode* root = boot.Find("Root");
    ASSERT_NE(root, nullptr);
    // The child lets the test see the replaced scene's nodes die, and it gives the deactivation
    // walk a node below Root.
    Ref<SceneNode> child = SceneNode::Create("Child", root);
    root->AddComponent<SwitchOnDisable>();
    root->SetActive(false);  // the load runs inside the deactivation walk of Root
    // No frame has been stepped since the load, so the old nodes must be gone by the time
    // SetActive returns.
    EXPECT_FALSE(child.IsAlive());
    ASSERT_EQ(SceneManager::LoadedScenes().size(), 1u);
    EXPECT_EQ(SceneManager::LoadedScenes()[0]->Name(), "Game");
    engine.Step(0.02f);
    engine.Step(0.02f);
    EXPECT_EQ(engine.Scenes().size(), 1u);
}

TEST_F(SceneManagerTest, AsyncLoadWaitsForActivationThenReachesDone) {
    SceneManager::LoadScene("Boot");
    auto op = SceneManager::LoadSceneAsync("Game", LoadSceneMode::Additive);
    // Set before the first step; otherwise the load could activate during the frames below.
    op->allowSceneActivation = false;
    bool completed = false;
    // Storing IsDone instead of plain true also proves that the operation already counts as done
    // when its callback runs.
    op->OnCompleted([&](SceneOperation& o) { completed = o.IsDone(); });
    EXPECT_FALSE(op->IsDone());
    engine.Step(0.02f);
    engine.Step(0.02f);
    // Loading is complete at 0.9, and the rest is kept for activation, so the scene cannot be
    // found by name yet.
    EXPECT_FLOAT_EQ(op->Progress(), 0.9f);
    EXPECT_FALSE(op->IsDone());
    EXPECT_EQ(SceneManager::GetSceneByName("Game"), nullptr);
    op->allowSceneActivation = true;
    engine.Step(0.02f);
    EXPECT_TRUE(op->IsDone());
    EXPECT_TRUE(completed);
    EXPECT_FLOAT_EQ(op->Progress(), 1.0f);
    EXPECT_EQ(op->GetScene(), SceneManager::GetSceneByName("Game"));
}

TEST_F(SceneManagerTest, ABrokenAsyncLoadFailsAndLeavesTheLoadedScenes) {
    SceneManager::LoadScene("Boot");
    LogCapture log;
    auto op = SceneManager::LoadSceneAsync("Broken");
    engine.Step(0.02f);
    EXPECT_TRUE(op->IsDone());
    EXPECT_TRUE(op->Failed());
    EXPECT_NE(op->Error().find("/nodes/0/components/0/type"), std::string::npos);
    // Boot is still loaded, since a load that fails must not tear down what it was going to
    // replace.
    EXPECT_EQ(SceneManager::LoadedScenes().size(), 1u);
    EXPECT_THROW(SceneManager::LoadScene("Missing"), ContentError);
    // The build list has two entries, so index 7 lies outside it and throws just as an unknown
    // name does.
    EXPECT_THROW(SceneManager::LoadScene(7), ContentError);
}

TEST_F(SceneManagerTest, ABrokenBuildListFailsAtEveryReadUntilItIsMended) {
    Write("Scenes/build.json", R"({"scenes": ["Boot", 3]})");
    // The second attempt shows that a failed read is not remembered as an empty or partial list.
    // The error path /scenes/1 points to the number 3, which stands where a scene name belongs.
    for (int attempt = 0; attempt < 2; ++attempt) {
        try {
            SceneManager::BuildList();
            FAIL() << "attempt " << attempt << " read a broken build list";
        } catch (const ContentError& e) {
            EXPECT_NE(std::string(e.what()).find("/scenes/1"), std::string::npos) << e.what();
        }
    }
    Write("Scenes/build.json", R"({"scenes": ["Boot", "Game"]})");
    EXPECT_EQ(SceneManager::BuildList(), (std::vector<std::string>{"Boot", "Game"}));
}

TEST_F(SceneManagerTest, UnloadingRemovesTheScenesNodes) {
    SceneManager::LoadScene("Boot");
    Scene& game = SceneManager::LoadScene("Game", LoadSceneMode::Additive);
    Ref<SceneNode> unit = game.Find("Squad/Unit");
    ASSERT_TRUE(unit.IsAlive());
    auto op = SceneManager::UnloadSceneAsync("Game");
    engine.Step(0.02f);
    EXPECT_TRUE(op->IsDone());
    EXPECT_FALSE(unit.IsAlive());
    EXPECT_EQ(SceneManager::GetSceneByName("Game"), nullptr);
    EXPECT_EQ(engine.FindObjectsOfType<TestHealth>().size(), 1u);  // Boot's stays
}

TEST_F(SceneManagerTest, ResourcesLoadAsyncCompletesAndMissingAssetsAreNull) {
    Write("Levels/Data1.json", R"({"title": "Cave"})");
    // A missing asset gives null, while a file that exists but does not fit its type throws, as
    // the last check of this test shows.
    EXPECT_EQ(Resources::Load<testcontent::LevelData>("Levels/Nothing"), nullptr);
    auto request = Resources::LoadAsync<testcontent::LevelData>("Levels/Data1");
    std::string title;
    request->OnCompleted([&](ResourceRequest& r) { title = r.Asset<testcontent::LevelData>()->title; });
    EXPECT_FALSE(request->IsDone());
    engine.Step(0.02f);
    EXPECT_TRUE(request->IsDone());
    EXPECT_FLOAT_EQ(request->Progress(), 1.0f);
    EXPECT_EQ(title, "Cave");
    // The asynchronous request and the plain load share one cached object.
    EXPECT_EQ(request->Asset<testcontent::LevelData>(), Resources::Load<testcontent::LevelData>("Levels/Data1"));

    Write("Configs/LevelData.json", R"({"title": "Config", "waves": 2})");
    ASSERT_NE(Resources::LoadConfig<testcontent::LevelData>(), nullptr);
    EXPECT_EQ(Resources::LoadConfig<testcontent::LevelData>()->waves, 2);

    Write("Levels/Bad.json", R"({"title": 3})");
    EXPECT_THROW(Resources::Load<testcontent::LevelData>("Levels/Bad"), ContentError);
}

}  // namespace

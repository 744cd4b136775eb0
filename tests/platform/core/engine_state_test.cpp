// Every store of engine state belongs to one engine: what one engine changes, another never sees,
// whether the second comes after the first or runs beside it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "helpers/TempFolder.h"
#include "platform/app/Application.h"
#include "platform/app/DataFolders.h"
#include "platform/audio/AudioSystem.h"
#include "platform/camera/Screen.h"
#include "platform/content/Template.h"
#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneNode.h"
#include "platform/physics/Layers.h"
#include "platform/render/RenderSettings.h"
#include "platform/resources/Resources.h"
#include "platform/scene/SceneManager.h"
#include "platform/store/PlayerStore.h"

using namespace platform;

namespace {

// A content root whose template "Prefabs/Probe" has a root node named `probeName`.
std::string WriteContent(const squad_test::TempFolder& folder, const std::string& probeName) {
    // An output stream does not create missing folders, so they must exist before the files are
    // opened.
    std::filesystem::create_directories(folder.Path() / "Prefabs");
    // The stream is a temporary, closed at the end of the statement, so the file is complete
    // before an engine reads it.
    std::ofstream(folder.Path() / "Prefabs" / "Probe.json") << R"({ "name": ")" << probeName << R"(" })";
    std::filesystem::create_directories(folder.Path() / "Scenes");
    // The build list carries the name too: "ProbeA" yields the single scene "ProbeABoot", which
    // tells the two content roots apart.
    std::ofstream(folder.Path() / "Scenes" / "build.json") << R"({ "scenes": [")" << probeName << R"(Boot"] })";
    return folder.Path().string();
}

// Remembers the engine that was current when its frame update ran, and the screen it saw.
class CurrentEngineRecorder : public Component {
public:
    // Runs inside Step, so it captures what global calls such as Screen::Size resolve to during a
    // frame rather than around it.
    void Update() override {
        engine = &Engine::Current();
        screen = Screen::Size();
    }
    Engine* engine = nullptr;
    Vec2 screen;
};

// The path is the same for every engine, so the returned name reveals whose content root or cache
// answered.
std::string ProbeName() { return Resources::Load<Template>("Prefabs/Probe")->Root().Name(); }

// One store of engine state: a change made in one engine, and whether an engine reads its default.
struct StateCase {
    // Neither function takes an engine: both act on whichever engine is current when they are
    // called.
    const char* store;
    std::function<void()> change;
    std::function<bool()> isDefault;
};

// Each change must differ from the default, or the check that it holds would fail. The layer case
// asks in both directions, name to number (-1 when unknown) and number to name (empty when unset).
const StateCase kStateCases[] = {
    {"screen size", [] { Screen::SetSize(800, 600); },
     [] { return Screen::Width() == Screen::kDefaultWidth && Screen::Height() == Screen::kDefaultHeight; }},
    {"layer names", [] { Layers::SetLayerName(20, "Hazards"); },
     [] { return Layers::NameToLayer("Hazards") == -1 && Layers::LayerToName(20).empty(); }},
    {"render look", [] { RenderSettings::Current().fog = true; }, [] { return !RenderSettings::Current().fog; }},
    {"target frame rate", [] { Application::SetTargetFrameRate(30); },
     [] { return Application::TargetFrameRate() == Application::kDefaultTargetFrameRate; }},
    {"quit request", [] { Application::Quit(); }, [] { return !Application::IsQuitRequested(); }},
    {"audio output", [] { AudioSystem::UseDevice(); }, [] { return !AudioSystem::DeviceRequested(); }},
    {"application folder", [] { DataFolders::SetApplicationDataPath("/opt/elsewhere"); },
     [] { return DataFolders::ApplicationDataPath() == DataFolders::DefaultApplicationDataPath(); }},
    {"player store", [] { PlayerStore::Instance().SetInt("Probe", 7); },
     [] { return !PlayerStore::Instance().HasKey("Probe"); }},
};

}  // namespace

TEST(EngineState, AnEngineStartsWithTheDefaultsWhateverTheEngineBeforeItChanged) {
    for (const StateCase& c : kStateCases) {
        // Separate folders, because the player store is kept on disk: with a shared one, the
        // second engine could find the "Probe" key in the file and not through leaked state.
        squad_test::TempFolder dataA, dataB;
        {
            EngineSettings settings;
            settings.persistentDataPath = dataA.Path();
            // Lives only to the end of the inner block, so it is gone before the second engine is
            // constructed.
            Engine first(settings);
            ASSERT_TRUE(c.isDefault()) << c.store << ": a fresh engine reads the default";
            c.change();
            EXPECT_FALSE(c.isDefault()) << c.store << ": the change holds in its engine";
        }
        EngineSettings settings;
        settings.persistentDataPath = dataB.Path();
        Engine second(settings);
        EXPECT_TRUE(c.isDefault()) << c.store << ": the next engine does not see the change";
    }
}

TEST(EngineState, EachEngineLoadsFromItsOwnRootIntoItsOwnCache) {
    squad_test::TempFolder contentA, contentB, data;
    EngineSettings settings;
    settings.persistentDataPath = data.Path();
    settings.contentRoot = WriteContent(contentA, "ProbeA");
    {
        Engine first(settings);
        EXPECT_EQ(ProbeName(), "ProbeA");
        EXPECT_EQ(SceneManager::BuildList(), std::vector<std::string>{"ProbeABoot"});
    }
    // Only the content root changes between the engines. The asset path stays "Prefabs/Probe", so
    // a cache that outlived the first engine would answer "ProbeA" here.
    settings.contentRoot = WriteContent(contentB, "ProbeB");
    Engine second(settings);
    EXPECT_EQ(Resources::ContentRoot(), contentB.Path().string());
    EXPECT_EQ(ProbeName(), "ProbeB") << "no asset of the first engine's cache";
    EXPECT_EQ(SceneManager::BuildList(), std::vector<std::string>{"ProbeBBoot"});
}

TEST(EngineState, TwoEnginesSideBySideEachSeeOnlyTheirOwnState) {
    squad_test::TempFolder contentA, contentB, dataA, dataB;
    EngineSettings a;
    a.contentRoot = WriteContent(contentA, "ProbeA");
    a.persistentDataPath = dataA.Path();
    a.screenWidth = 800;
    a.screenHeight = 600;
    EngineSettings b;
    b.contentRoot = WriteContent(contentB, "ProbeB");
    // This engine names its store folder directly, and the store file is then expected right
    // inside it, as store.db.
    b.storeFolder = dataB.Path();
    b.screenWidth = 640;
    b.screenHeight = 480;

    Engine first(a);
    CurrentEngineRecorder* recorder = nullptr;
    PlayerStore::Instance().SetString("Owner", "first");
    EXPECT_EQ(ProbeName(), "ProbeA");
    {
        // A normally constructed engine becomes the current one; kDetached leaves the first in
        // place, so the second must be entered through a scope.
        Engine second(b, Engine::kDetached);
        EXPECT_EQ(&Engine::Current(), &first) << "a detached engine does not take over";
        {
            Engine::CurrentScope scope(second);
            EXPECT_EQ(&Engine::Current(), &second);
            EXPECT_EQ(Screen::Size(), Vec2(640, 480));
            EXPECT_EQ(ProbeName(), "ProbeB");
            EXPECT_EQ(PlayerStore::Instance().FilePath(), dataB.Path() / "store.db");
            EXPECT_FALSE(PlayerStore::Instance().HasKey("Owner"));
            PlayerStore::Instance().SetString("Owner", "second");
            // Created inside the scope, so the node belongs to the second engine. The raw pointer
            // stays usable after the scope because that engine lives until the end of the outer
            // block.
            recorder = SceneNode::Create("OnlyInSecond")->AddComponent<CurrentEngineRecorder>();
        }
        // Called while the first engine is current. Step has to make its own engine current for
        // the frame and put the first one back afterwards, which the checks below confirm from
        // both sides.
        second.Step(0.02f);
        EXPECT_EQ(recorder->engine, &second) << "a frame runs as the current engine";
        EXPECT_EQ(recorder->screen, Vec2(640, 480));
        EXPECT_EQ(&Engine::Current(), &first);
        EXPECT_EQ(Screen::Size(), Vec2(800, 600));
        EXPECT_EQ(ProbeName(), "ProbeA");
        // Both engines wrote the key "Owner"; reading "first" here shows that the second write
        // went to a different store.
        EXPECT_EQ(PlayerStore::Instance().GetString("Owner"), "first");
        for (SceneNode* root : first.AllRoots()) EXPECT_NE(root->Name(), "OnlyInSecond");
    }
    EXPECT_EQ(&Engine::Current(), &first) << "the detached engine was torn down without ending the current one";
    EXPECT_EQ(Screen::Size(), Vec2(800, 600));
}

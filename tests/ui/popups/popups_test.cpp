/*
 * Tests how a screen opens, stacks and closes popups, with small JSON templates that the fixture
 * writes for each test. OpenPopup finds a template in the screen's configuration, then creates a
 * background and the popup above it under one parent. The screen keeps two parallel stacks,
 * CurrentPopupsP and CurrentPanels, and many tests check that they stay in step. A popup is shown
 * in its first Step and closed nodes leave the tree in a later one, so a step usually stands
 * between an action and its checks. The last test opens the game's own win and lose popups on a
 * plain BaseScreen.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "audio/SoundConfig.h"
#include "audio/SoundFactory.h"
#include "audio/SoundPlayer.h"
#include "audio/SoundSystem.h"
#include "framework/config/Errors.h"
#include "helpers/ContentFixture.h"
#include "helpers/GameContent.h"
#include "helpers/TempFolder.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Log.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/store/PlayerStore.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiInput.h"
#include "ui/popups/LosePopup.h"
#include "ui/popups/WinPopup.h"
#include "ui/screens/BaseScreen.h"

using namespace platform;
using namespace ui;

namespace popup_test {

// Counts its lifecycle calls, which lets the tests tell creation (awake) from the first step
// (start).
class RecordingPopup : public Popup {
public:
    int awakes = 0, starts = 0;

protected:
    void OnAwake() override { ++awakes; }
    void OnStart() override { ++starts; }
};

// Gets an animator on creation, so that the screen sets its speed.
class AnimatedPopup : public RecordingPopup {
protected:
    void OnAwake() override {
        // Keeps the awake count going, since this override replaces the one that does the
        // counting.
        RecordingPopup::OnAwake();
        // The animator has to be there by the end of awake, because OpenPopup sets its speed
        // before it returns.
        Node().AddComponent<Animator>();
    }
};

// A screen with a configuration of its own instead of Configs/PopupsConfig.json.
class TestScreen : public BaseScreen {
public:
    // Mutable because Config() is const but hands out a pointer through which the list can be
    // changed.
    mutable PopupsConfig config;

protected:
    PopupsConfig* Config() const override { return &config; }
};

}  // namespace popup_test

// The templates name these classes in their "type" field, without the namespace, so both must be
// registered before a template is loaded.
SQUAD_REGISTER_COMPONENT(popup_test::RecordingPopup);
SQUAD_REGISTER_COMPONENT(popup_test::AnimatedPopup);

using popup_test::AnimatedPopup;
using popup_test::RecordingPopup;
using popup_test::TestScreen;

namespace {

// Builds a popup template with one declared exit, "Next", and one child, "Content". The root
// argument goes in as raw JSON, so it may be an object or null. Content starts inactive unless
// asked otherwise, which makes the moment of showing visible to a test.
std::string PopupJson(const std::string& name, const std::string& type, const std::string& root,
                      bool contentActive = false) {
    return R"({ "name": ")" + name + R"(", "components": [ { "type": "RectTransform" },
        { "type": ")" + type + R"(", "_root": )" + root + R"(, "Callbacks": { "CloseCallbacks": ["Next"] } } ],
      "children": [ { "name": "Content", "active": )" + (contentActive ? "true" : "false") +
           R"(, "components": [ { "type": "RectTransform" } ] } ] })";
}
const char* kTransformRoot = R"({ "$type": "TransformRoot", "_root": "Content" })";

// Supplies the templates, a sound system and a screen whose popups and backgrounds all become
// children of parent. Its child count therefore tells what is still in the tree.
struct PopupFixture : ContentFixture {
    squad_test::TempFolder storeFolder;
    // One entry for each sound created, so the size of this list is the number of clicks played.
    std::vector<Ref<audio::SoundFx>> clicks;
    TestScreen* screen = nullptr;
    SceneNode* parent = nullptr;

    // Passes the work on to the real factory and notes each sound it makes. It holds a reference
    // to the fixture's list, which must outlive it.
    class Recorder : public audio::ISoundFactory {
    public:
        explicit Recorder(std::vector<Ref<audio::SoundFx>>& made) : made_(made) {}
        audio::SoundFx* Create(const Template* prefab) override {
            made_.emplace_back(audio::SoundFactory().Create(prefab));
            return made_.back().Get();
        }

    private:
        std::vector<Ref<audio::SoundFx>>& made_;
    };

    void SetUp() override {
        ContentFixture::SetUp();
        StoreLocation::SetDataDir(storeFolder.Path());
        // The sound entry below refers to this copy, which has to lie in the test's own content
        // folder.
        std::filesystem::copy_file(std::filesystem::path(squad_test::GameContentDir()) / "Sounds/Click.wav", root_ / "Click.wav");
        // The background removes itself: its OnClose callback destroys the node it sits on. The
        // tests that expect a background to be gone depend on this entry.
        Write("Prefabs/Bg.json", R"({ "name": "Bg", "components": [ { "type": "RectTransform" }, { "type": "Button" },
            { "type": "PopupBackground", "Button": ".",
              "Callbacks": { "OnClose": [{ "target": ".", "operation": "Destroy" }] } } ] })");
        Write("Popups/A.json", PopupJson("A", "RecordingPopup", kTransformRoot));
        Write("Popups/B.json", PopupJson("B", "RecordingPopup", kTransformRoot));
        Write("Popups/Visible.json", PopupJson("Visible", "RecordingPopup", kTransformRoot, true));
        Write("Popups/NoRoot.json", PopupJson("NoRoot", "RecordingPopup", "null"));
        Write("Popups/Animated.json", PopupJson("Animated", "AnimatedPopup", kTransformRoot));
        // Node name and file name differ on purpose here: lookup by name goes by "WinPopupAlt",
        // not by "WinAlt".
        Write("Popups/WinAlt.json", PopupJson("WinPopupAlt", "WinPopup", kTransformRoot));
        Write("Popups/Win.json", PopupJson("WinPopup", "WinPopup", kTransformRoot));

        auto library = std::make_shared<audio::SoundConfig>();
        library->_sounds = {audio::SoundEntry("Click", 0.5f, {audio::ClipRef("Click.wav")})};
        SceneNode* soundNode = SceneNode::Create("Sound");
        // Kept inactive until library and factory are in place, so the sound system does not come
        // alive without them.
        soundNode->SetActive(false);
        auto* sound = soundNode->AddComponent<audio::SoundSystem>();
        sound->SetLibrary(library);
        sound->SetFactory(std::make_unique<Recorder>(clicks));
        soundNode->SetActive(true);

        SceneNode* canvas = SceneNode::Create("Canvas");
        canvas->AddComponent<Canvas>();
        parent = SceneNode::Create("Popups", canvas);
        auto* parentRect = parent->AddComponent<RectTransform>();
        parentRect->SetFill();
        screen = canvas->AddComponent<TestScreen>();
        // Popups and backgrounds are created under this node and not directly under the canvas.
        screen->popupsParentToScale = parentRect;
        screen->config.PopupsBackground.SetPath("Prefabs/Bg");
        // The order counts: "WinAlt" stands before "Win", so a search by type meets it first.
        for (const char* p : {"Popups/A", "Popups/B", "Popups/Visible", "Popups/NoRoot", "Popups/Animated",
                              "Popups/WinAlt", "Popups/Win"})
            screen->config.popups.emplace_back(p);
    }
    void TearDown() override {
        // SoundPlayer is static, so it has to let go of this test's sound system before the
        // content is torn down.
        audio::SoundPlayer::Initialize(nullptr);
        ContentFixture::TearDown();
    }

    template <class T = RecordingPopup>
    T* Open(const std::string& name, bool skipBlackButton = false) {
        // The two nulls are the callbacks for opening and for closing by default, which these
        // tests do not need.
        return screen->OpenPopup<T>(name, nullptr, nullptr, skipBlackButton);
    }
    // Index 0 is the lowest background. The index is not checked, so a popup must be open at that
    // depth.
    PopupBackground* BackgroundOf(size_t index) const { return screen->CurrentPanels()[index].Get(); }
    void Run(float seconds, float dt = 0.02f) {
        // The small margin keeps rounding from adding a step: 0.1 seconds at 0.02 gives five
        // steps, not six.
        for (float t = 0; t < seconds - 1e-4f; t += dt) engine.Step(dt);
    }
};

}  // namespace

TEST_F(PopupFixture, ByTypeTakesTheFirstOfTheTypeAndByNameTheExactNodeName) {
    WinPopup* first = screen->OpenPopup<WinPopup>();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Node().Name(), "WinPopupAlt");
    // The whole name has to match: "WinPopup" is also the beginning of "WinPopupAlt", which comes
    // earlier in the list.
    WinPopup* named = screen->OpenPopup<WinPopup>("WinPopup");
    ASSERT_NE(named, nullptr);
    EXPECT_EQ(named->Node().Name(), "WinPopup");
}

TEST_F(PopupFixture, AMissingTypeOrNameFailsBeforeAnythingIsCreated) {
    struct Case {
        std::function<void()> open;
        std::string message;
    };
    const std::vector<Case> cases = {
        {[&] { screen->OpenPopup<LosePopup>(); }, "Popup With Type ui::LosePopup not exist in config"},
        {[&] { screen->OpenPopup<WinPopup>("Nope"); }, "Popup With Name Nope not exist in config"},
    };
    for (const Case& c : cases) {
        try {
            c.open();
            ADD_FAILURE() << "expected: " << c.message;
        } catch (const framework::NullReferenceError& e) {
            EXPECT_EQ(e.what(), c.message);
        }
        // The lookup fails before the background is made, so neither the tree nor the stacks hold
        // a half-opened popup.
        EXPECT_EQ(parent->ChildCount(), 0u);
        EXPECT_TRUE(screen->CurrentPanels().empty());
        EXPECT_EQ(BaseScreen::CurrentBackground(), nullptr);
    }
    // A name match of another type is no popup.
    EXPECT_EQ(screen->config.GetPopup<WinPopup>("A"), nullptr);
}

TEST_F(PopupFixture, OpeningStacksTheBackgroundUnderThePopupAndShowsItOnFirstStart) {
    std::vector<std::string> events;
    auto announced = BaseScreen::PopupOpened.Add([&](Popup& p) { events.push_back("announced " + p.Node().Name()); });
    // The callback runs inside OpenPopup, once the popup is awake and knows its screen, and before
    // PopupOpened is announced.
    auto* popup = screen->OpenPopup<RecordingPopup>("A", [&](RecordingPopup& p) {
        events.push_back("onOpened");
        EXPECT_TRUE(p.ParentScreen == screen);
        EXPECT_EQ(p.awakes, 1);
    });
    // Add returned the action that removes the subscription. PopupOpened is static, so a handler
    // left on it would later write to a vector that no longer exists.
    announced.Invoke();
    ASSERT_NE(popup, nullptr);
    // Adding this after OpenPopup is still in time, because Opened fires in the first step.
    popup->Callbacks.Opened.AddListener([&] { events.push_back("Opened"); });
    EXPECT_EQ((std::vector<std::string>{"onOpened", "announced A"}), events);
    ASSERT_EQ(parent->ChildCount(), 2u);
    // The background is the earlier sibling, which puts it beneath the popup.
    EXPECT_EQ(parent->GetChild(0)->Name(), "Bg");
    EXPECT_EQ(parent->GetChild(1), &popup->Node());
    EXPECT_EQ(BaseScreen::CurrentBackground(), BackgroundOf(0));
    EXPECT_FALSE(popup->Node().Find("Content")->ActiveSelf());

    engine.Step(0.02f);
    EXPECT_EQ(events.back(), "Opened");
    EXPECT_EQ(popup->starts, 1);
    EXPECT_TRUE(popup->Node().Find("Content")->ActiveSelf());
}

TEST_F(PopupFixture, ABackgroundClickClosesThePopupByDefault) {
    std::vector<std::string> order;
    auto* popup = screen->OpenPopup<RecordingPopup>("A", nullptr, [&] { order.push_back("onCloseByDefault"); });
    popup->Callbacks.Closed.AddListener([&] { order.push_back("Closed"); });
    popup->Callbacks.ClosedByDefault.AddListener([&] { order.push_back("ClosedByDefault"); });
    engine.Step(0.02f);
    ASSERT_TRUE(BackgroundOf(0)->Button->Click());
    // The popup reports that it closed before the caller's own callback runs, and ClosedByDefault
    // comes last.
    EXPECT_EQ((std::vector<std::string>{"Closed", "onCloseByDefault", "ClosedByDefault"}), order);
    EXPECT_EQ(clicks.size(), 1u);
    engine.Step(0.02f);
    EXPECT_EQ(parent->ChildCount(), 0u);
    EXPECT_TRUE(screen->CurrentPopupsP().empty());

    // With the background button skipped, the same click must leave the popup open.
    auto* kept = Open("B", /*skipBlackButton=*/true);
    engine.Step(0.02f);
    BackgroundOf(0)->Button->Click();
    EXPECT_FALSE(kept->IsClosed());
}

TEST_F(PopupFixture, ClosingTwicePlaysOneClickAndPopsTheStacksOnce) {
    auto* below = Open("A");
    auto* top = Open("B");
    engine.Step(0.02f);
    top->Close();
    // The second call must do nothing: another pop would take A's entries, and another click would
    // be heard.
    top->Close();
    EXPECT_EQ(clicks.size(), 1u);
    ASSERT_EQ(screen->CurrentPopupsP().size(), 1u);
    EXPECT_TRUE(screen->CurrentPopupsP()[0] == below);
    EXPECT_EQ(screen->CurrentPanels().size(), 1u);
    engine.Step(0.02f);
    EXPECT_EQ(parent->ChildCount(), 2u);  // A and its background
}

TEST_F(PopupFixture, ClosingTheLowerPopupFirstRemovesTheTopEntries) {
    auto* below = Open("A");
    Ref<PopupBackground> belowBackground = BackgroundOf(0);
    auto* top = Open("B");
    Ref<PopupBackground> topBackground = BackgroundOf(1);
    engine.Step(0.02f);
    // Closing pops the top entries, whichever popup asked for it. A's node goes, but the entries
    // and the background removed are those of B.
    below->Close();
    engine.Step(0.02f);
    // B's entries went; A's stay behind although A itself is gone.
    ASSERT_EQ(screen->CurrentPopupsP().size(), 1u);
    EXPECT_FALSE(screen->CurrentPopupsP()[0].IsAlive());
    EXPECT_FALSE(topBackground.IsAlive());
    EXPECT_TRUE(belowBackground.IsAlive());
    // B itself lives on without a stack entry, so its raw pointer may still be wrapped here.
    EXPECT_TRUE(Ref<RecordingPopup>(top).IsAlive());

    // The dead entry on top still takes its background along: no dim background is left behind.
    screen->ClosePopup();
    EXPECT_FALSE(belowBackground.IsAlive());
    EXPECT_TRUE(screen->CurrentPopupsP().empty());
    EXPECT_TRUE(screen->CurrentPanels().empty());
}

TEST_F(PopupFixture, APopupDestroyedWhileOpenStillTakesItsBackgroundWhenPopped) {
    struct Case { bool fast; };
    // Both ways of popping, ClosePopup and FastClose, have to cope with an entry whose popup is
    // already dead.
    for (const Case c : {Case{false}, Case{true}}) {
        auto* below = Open("A");
        Ref<PopupBackground> belowBackground = BackgroundOf(0);
        auto* top = Open("B");
        Ref<PopupBackground> topBackground = BackgroundOf(1);
        engine.Step(0.02f);
        top->Node().Destroy();  // gone without closing: its entries stay on the stacks
        engine.Step(0.02f);
        if (c.fast) screen->FastClose();
        else screen->ClosePopup();
        EXPECT_FALSE(topBackground.IsAlive()) << "fast " << c.fast;
        ASSERT_EQ(screen->CurrentPopupsP().size(), 1u);
        ASSERT_EQ(screen->CurrentPanels().size(), 1u);
        EXPECT_TRUE(screen->CurrentPopupsP()[0] == below);
        // Comparing the background too shows that the pop took B's entry from both stacks and not
        // A's from one of them.
        EXPECT_TRUE(screen->CurrentPanels()[0] == belowBackground);
        below->Close();  // the stacks are in step: the lower popup closes with its own background
        engine.Step(0.02f);
        EXPECT_FALSE(belowBackground.IsAlive());
        EXPECT_TRUE(screen->CurrentPopupsP().empty());
        EXPECT_TRUE(screen->CurrentPanels().empty());
        Run(1);
        // The next round reads BackgroundOf(0) as A's background, which holds only if this one
        // leaves nothing behind.
        EXPECT_EQ(parent->ChildCount(), 0u) << "fast " << c.fast;
    }
}

TEST_F(PopupFixture, APopupWhoseContentIsAlreadyVisibleNeverReportsOpenedButStillCloses) {
    auto* popup = Open("Visible");
    int opened = 0, closed = 0;
    popup->Callbacks.Opened.AddListener([&] { ++opened; });
    popup->Callbacks.Closed.AddListener([&] { ++closed; });
    Run(0.1f);
    // Opened marks the change from hidden to shown, and content that is active from the beginning
    // never makes it. The popup is still started once.
    EXPECT_EQ(opened, 0);
    EXPECT_EQ(popup->starts, 1);
    // Taken before closing, since the popup is destroyed in the step after it.
    Ref<RecordingPopup> ref = popup;
    popup->Close();
    EXPECT_EQ(closed, 1);
    engine.Step(0.02f);
    EXPECT_FALSE(ref.IsAlive());
}

TEST_F(PopupFixture, APopupWithoutARootProviderOpensAndReportsIt) {
    LogCapture log;
    auto* popup = Open("NoRoot");
    int opened = 0;
    popup->Callbacks.Opened.AddListener([&] { ++opened; });
    engine.Step(0.02f);
    // Without a root there is nothing to show, yet Opened still fires, so whoever waits for it is
    // not left hanging.
    EXPECT_EQ(opened, 1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "root provider equal null"));
    Ref<RecordingPopup> ref = popup;
    popup->Close(true);
    engine.Step(0.02f);
    EXPECT_FALSE(ref.IsAlive());
}

TEST_F(PopupFixture, NeedFastRunsThePopupsAnimatorAtSpeedHundred) {
    for (bool fast : {false, true}) {
        // The last argument asks for the fast mode. No step follows, so the speed must be set by
        // the time OpenPopup returns.
        auto* popup = screen->OpenPopup<AnimatedPopup>("Animated", nullptr, nullptr, false, fast);
        ASSERT_NE(popup, nullptr);
        EXPECT_FLOAT_EQ(popup->GetComponent<Animator>()->Speed(), fast ? 100.f : 1.f);
    }
}

TEST_F(PopupFixture, ANamedExitIsReportedAndAnUndeclaredOneLogged) {
    LogCapture log;
    auto* popup = Open("A");
    std::vector<std::string> exits;
    auto sub = popup->Callbacks.ClosedByCondition.Add([&](const std::string& name) { exits.push_back(name); });
    popup->CloseWithTransition("Next");
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
    // The template declares only "Next". "Back" is logged as an error but still reaches the
    // listeners, so both names end up in exits.
    popup->CloseWithTransition("Back");
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Back not found in the popup"));
    EXPECT_EQ((std::vector<std::string>{"Next", "Back"}), exits);
    // A named exit is just reported; closing the popup is left to whoever listens.
    EXPECT_FALSE(popup->IsClosed());
    sub.Invoke();
}

TEST(ShippedPopups, WinAndLosePopupsOpenOverTheBackgroundAndCloseFromTheirButton) {
    // No fixture here: the screen keeps its default configuration and thus opens the popups that
    // the game ships.
    Engine engine;
    SceneNode* canvas = SceneNode::Create("Canvas");
    canvas->AddComponent<Canvas>();
    canvas->AddComponent<RectTransform>()->SetFill();
    auto* screen = canvas->AddComponent<BaseScreen>();
    EXPECT_EQ(BaseScreen::Instance(), screen);

    struct Case {
        std::function<Popup*()> open;
        std::string button;
    };
    const std::vector<Case> cases = {
        {[&] { return screen->OpenPopup<WinPopup>(); }, "Canvas/WinPopup/Content/NextButton"},
        {[&] { return screen->OpenPopup<LosePopup>(); }, "Canvas/LosePopup/Content/RetryButton"},
    };
    for (const Case& c : cases) {
        Popup* popup = c.open();
        ASSERT_NE(popup, nullptr);
        int opened = 0, closed = 0;
        popup->Callbacks.Opened.AddListener([&] { ++opened; });
        popup->Callbacks.ClosedByDefault.AddListener([&] { ++closed; });
        // The dim layer and the popup. No separate parent is set on this screen, so both sit
        // directly under the canvas, as the button paths above expect.
        ASSERT_EQ(canvas->ChildCount(), 2u);
        EXPECT_NE(canvas->GetChild(0)->GetComponent<CanvasGroup>(), nullptr);  // the dim layer
        // Fifteen steps of 0.02 are 0.3 seconds, which covers the starting step and the pop-in.
        for (int i = 0; i < 15; ++i) engine.Step(0.02f);  // start, then the 0.2 s pop-in
        EXPECT_EQ(opened, 1);
        EXPECT_TRUE(UiInput::ClickPath(c.button));
        for (int i = 0; i < 2; ++i) engine.Step(0.02f);
        EXPECT_EQ(closed, 1);
        // The canvas must be empty again, because the next case counts exactly two children on it.
        EXPECT_EQ(canvas->ChildCount(), 0u);
    }
}

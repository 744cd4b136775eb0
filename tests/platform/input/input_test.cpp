#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "helpers/TempFolder.h"
#include "platform/camera/Camera.h"
#include "platform/camera/Screen.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/EventInputSource.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInputSource.h"
#include "platform/physics/ColliderShapes.h"

using namespace platform;

namespace {

constexpr float kDt = 1.0f / 60.0f;

// Samples the facade every frame from inside Update, where game code reads it.
struct Sample {
    bool down, held, up;
    Vec2 position;
};

class Probe : public Component {
public:
    std::vector<Sample> pointer;
    std::vector<std::array<bool, 3>> fire;  // down, held, up of "Fire 1"
    void Update() override {
        pointer.push_back({Input::PointerDown(), Input::PointerHeld(), Input::PointerUp(), Input::PointerPosition()});
        fire.push_back({Input::GetButtonDown("Fire 1"), Input::GetButton("Fire 1"), Input::GetButtonUp("Fire 1")});
    }
};

class InputTest : public ::testing::Test {
protected:
    ScriptedInputSource& UseScript(std::string_view text) {
        auto& system = engine.AddSystem<InputSystem>(std::make_unique<ScriptedInputSource>(text));
        return *system.SourceAs<ScriptedInputSource>();
    }
    Engine engine;
    Probe* probe = SceneNode::Create("Probe")->AddComponent<Probe>();
};

TEST_F(InputTest, AScriptGivesDownHeldAndUpOnTheirFrames) {
    UseScript("# a drag\n3 down 540 960\n5 move 540 900\n\n7 up\n9 down 10 20\n9 up 30 40\n");
    engine.StepFrames(10, kDt);
    ASSERT_EQ(probe->pointer.size(), 10u);
    auto at = [&](int frame) { return probe->pointer[static_cast<size_t>(frame - 1)]; };
    for (int f : {1, 2, 8, 10}) EXPECT_FALSE(at(f).down || at(f).held || at(f).up) << "frame " << f;
    EXPECT_TRUE(at(3).down && at(3).held && !at(3).up);
    for (int f : {4, 5, 6}) EXPECT_TRUE(!at(f).down && at(f).held && !at(f).up) << "frame " << f;
    EXPECT_TRUE(!at(7).down && !at(7).held && at(7).up);
    EXPECT_EQ(at(4).position, (Vec2{540, 960}));
    EXPECT_EQ(at(5).position, (Vec2{540, 900}));
    EXPECT_EQ(at(7).position, (Vec2{540, 900}));  // "up" without coordinates stays put
    // A press and a release in the same frame both count.
    EXPECT_TRUE(at(9).down && at(9).up && !at(9).held);
    EXPECT_EQ(at(9).position, (Vec2{30, 40}));
}

TEST_F(InputTest, KeyPressesLastOneFrameAndKeyDownHoldsUntilKeyUp) {
    UseScript("2 key W\n4 keydown leftshift\n6 keyup LeftShift\n");
    struct Row {
        int frame;
        Key key;
        bool down, held, up;
    };
    const Row rows[] = {
        {2, Key::W, true, true, false},          {3, Key::W, false, false, true},
        {4, Key::LeftShift, true, true, false},  {5, Key::LeftShift, false, true, false},
        {6, Key::LeftShift, false, false, true}, {7, Key::LeftShift, false, false, false},
    };
    for (const Row& r : rows) {
        while (engine.Time().frameCount < r.frame) engine.Step(kDt);
        EXPECT_EQ(Input::GetKeyDown(r.key), r.down) << "frame " << r.frame;
        EXPECT_EQ(Input::GetKey(r.key), r.held) << "frame " << r.frame;
        EXPECT_EQ(Input::GetKeyUp(r.key), r.up) << "frame " << r.frame;
    }
    EXPECT_FALSE(Input::GetKey(Key::RightShift));
}

TEST_F(InputTest, FireOneFollowsThePrimaryButtonAndItsKey) {
    auto& source = static_cast<EventInputSource&>(engine.AddSystem<InputSystem>().Source());
    source.PointerDown(1, 2);
    engine.Step(kDt);
    // Window positions count y from the top, screen positions from the bottom.
    EXPECT_EQ(Input::PointerPosition(), (Vec2{1, 1918}));
    engine.Step(kDt);
    source.PointerUp(1, 2);
    engine.Step(kDt);
    source.KeyDown(Key::LeftControl);
    engine.Step(kDt);
    const std::array<bool, 3> expected[] = {
        {true, true, false}, {false, true, false}, {false, false, true}, {true, true, false}};
    ASSERT_EQ(probe->fire.size(), 4u);
    for (size_t i = 0; i < 4; ++i) EXPECT_EQ(probe->fire[i], expected[i]) << "frame " << i + 1;

    auto* system = Input::System();
    EXPECT_THROW(system->Button("Fire 9"), std::invalid_argument);
    system->MapButton("Fire 9", {ButtonBinding::OfKey(Key::F1)});
    source.KeyDown(Key::F1);
    engine.Step(kDt);
    EXPECT_TRUE(Input::GetButtonDown("Fire 9"));
}

TEST(InputScriptTest, ParseErrorsNameTheLineAndWhatWasExpected) {
    struct Case {
        const char* text;
        int line;
        const char* message;
    };
    const Case cases[] = {
        {"1 down 5 5\nx down 1 2", 2, "script line 2: expected a frame number (0 or more), got \"x\""},
        {"\n\n4 jump", 3, "script line 3: expected an action (down, move, up, key, keydown, keyup or click), got \"jump\""},
        {"4 down 5", 1, "script line 1: expected x and y screen pixels after \"down\""},
        {"4 move a b", 1, "script line 1: expected x and y screen pixels after \"move\""},
        {"4 key Banana", 1, "script line 1: expected a key name, got \"Banana\""},
        {"4 keydown", 1, "script line 1: expected a key name after \"keydown\""},
        {"4 up 1 2 3", 1, "script line 1: unexpected \"3\" after \"up\""},
        {"4 click", 1, "script line 1: expected a UI node path after \"click\""},
        {"-1 up", 1, "script line 1: expected a frame number (0 or more), got \"-1\""},
        {"1 up\n9223372036854775807 key W", 2,
         "script line 2: expected a frame number with a next frame for \"key\", got \"9223372036854775807\""},
    };
    for (const Case& c : cases) {
        try {
            ScriptedInputSource source(c.text, "script");
            ADD_FAILURE() << "no error for: " << c.text;
        } catch (const InputScriptError& e) {
            EXPECT_EQ(e.Line(), c.line) << c.text;
            EXPECT_EQ(std::string(e.what()), c.message);
        }
    }
}

TEST(InputScriptTest, AFileThatIsAFolderOrMissingIsAnErrorNotAnEmptyScript) {
    squad_test::TempFolder folder;
    const std::string file = (folder.Path() / "script.txt").string();
    std::ofstream(file) << "3 down 1 2\n";
    EXPECT_FALSE(ScriptedInputSource::FromFile(file).Finished());
    const std::pair<std::string, std::string> cases[] = {
        {folder.Path().string(), folder.Path().string() + ": is a folder, not an input script"},
        {(folder.Path() / "nope.txt").string(), (folder.Path() / "nope.txt").string() + ": cannot be read"},
    };
    for (const auto& [path, message] : cases) {
        try {
            ScriptedInputSource::FromFile(path);
            ADD_FAILURE() << "no error for " << path;
        } catch (const InputScriptError& e) {
            EXPECT_EQ(std::string(e.what()), message);
        }
    }
}

TEST(InputScriptTest, ClicksGoToTheClickHandlerOnTheirFrame) {
    Engine engine;
    auto& system = engine.AddSystem<InputSystem>(
        std::make_unique<ScriptedInputSource>("2 click Canvas/Start Popup/Play Button\n3 click Canvas/Other"));
    auto* source = system.SourceAs<ScriptedInputSource>();
    std::vector<std::pair<int64_t, std::string>> clicks;
    source->SetClickHandler([&](const std::string& path) { clicks.emplace_back(engine.Time().frameCount, path); });
    engine.StepFrames(2, kDt);
    ASSERT_EQ(clicks.size(), 1u);
    EXPECT_EQ(clicks[0], (std::pair<int64_t, std::string>{2, "Canvas/Start Popup/Play Button"}));
    source->SetClickHandler(nullptr);
    LogCapture log;
    engine.Step(kDt);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "ScriptedInputSource: no click handler for \"Canvas/Other\" (line 2)"));
    EXPECT_TRUE(source->Finished());
}

class Pressable : public Component {
public:
    std::vector<std::string> calls;
    void OnMouseDown() override { calls.push_back("Down"); }
    void OnMouseDrag() override { calls.push_back("Drag"); }
    void OnMouseUp() override { calls.push_back("Up"); }
};

TEST_F(InputTest, PressesOnAPickedNodeReachItsComponents) {
    SceneNode* cam = SceneNode::Create("Cam");
    cam->AddComponent<Camera>();
    SceneNode* box = SceneNode::Create("Box");
    box->SetPosition({0, 0, 10});
    auto* target = box->AddComponent<Pressable>();
    auto& system = engine.AddSystem<InputSystem>(std::make_unique<ScriptedInputSource>(
        "1 down 540 960\n3 up\n5 down 0 0\n6 up"));
    std::vector<Ray> rays;
    // Stands in for a physics ray cast: hits the box only through the screen centre.
    system.SetPicker([&](const Ray& ray) -> SceneNode* {
        rays.push_back(ray);
        return Vec3::Angle(ray.direction, Vec3::Forward()) < 1.0f ? box : nullptr;
    });
    engine.StepFrames(6, kDt);
    EXPECT_EQ(target->calls, (std::vector<std::string>{"Down", "Drag", "Up"}));
    ASSERT_EQ(rays.size(), 2u);
}

TEST_F(InputTest, ByDefaultAPressCastsAPhysicsRayFromTheMainCamera) {
    SceneNode* cam = SceneNode::Create("Cam");
    cam->AddComponent<Camera>();
    SceneNode* box = SceneNode::Create("Box");
    box->SetPosition({0, 0, 10});
    box->AddComponent<BoxCollider>()->SetSize({2, 2, 2});
    auto* target = box->AddComponent<Pressable>();
    // The first press misses (screen corner), the second hits the box in the middle.
    engine.AddSystem<InputSystem>(std::make_unique<ScriptedInputSource>("1 down 0 0\n2 up\n3 down 540 960\n4 up"));
    engine.StepFrames(4, kDt);
    EXPECT_EQ(target->calls, (std::vector<std::string>{"Down", "Up"}));
}

}  // namespace

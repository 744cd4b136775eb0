/*
 * Follows input from its source to the game: a source hands out the events of a frame, the input
 * system turns them into down, held and up states, and components read these through the static
 * Input calls or get mouse callbacks when a press hits their node. Events come either from a
 * script, whose lines carry the engine frame they belong to, or from calls on an event source. The
 * later tests run script sources without an engine, to check parsing, reading from a file and the
 * order of actions.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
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

// Adds one entry to each list per frame, so entry i belongs to frame i + 1.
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
    // The system owns the source, so the returned reference is good only as long as the engine.
    // Call this before the first step, or the early lines of the script miss their frames.
    ScriptedInputSource& UseScript(std::string_view text) {
        auto& system = engine.AddSystem<InputSystem>(std::make_unique<ScriptedInputSource>(text));
        return *system.SourceAs<ScriptedInputSource>();
    }
    // Has to stay above the probe, whose initializer already creates a node.
    Engine engine;
    Probe* probe = SceneNode::Create("Probe")->AddComponent<Probe>();
};

TEST_F(InputTest, AScriptGivesDownHeldAndUpOnTheirFrames) {
    // A drag from frame 3 to frame 7, then a press and a release both in frame 9. Comments and
    // blank lines give no action.
    UseScript("# a drag\n3 down 540 960\n5 move 540 900\n\n7 up\n9 down 10 20\n9 up 30 40\n");
    engine.StepFrames(10, kDt);
    ASSERT_EQ(probe->pointer.size(), 10u);
    // Script frames count from 1, the samples from 0.
    auto at = [&](int frame) { return probe->pointer[static_cast<size_t>(frame - 1)]; };
    for (int f : {1, 2, 8, 10}) EXPECT_FALSE(at(f).down || at(f).held || at(f).up) << "frame " << f;
    EXPECT_TRUE(at(3).down && at(3).held && !at(3).up);
    for (int f : {4, 5, 6}) EXPECT_TRUE(!at(f).down && at(f).held && !at(f).up) << "frame " << f;
    // Held is already false in the frame of the release.
    EXPECT_TRUE(!at(7).down && !at(7).held && at(7).up);
    EXPECT_EQ(at(4).position, (Vec2{540, 960}));
    EXPECT_EQ(at(5).position, (Vec2{540, 900}));
    EXPECT_EQ(at(7).position, (Vec2{540, 900}));  // "up" without coordinates stays put
    // A press and a release in the same frame both count.
    EXPECT_TRUE(at(9).down && at(9).up && !at(9).held);
    EXPECT_EQ(at(9).position, (Vec2{30, 40}));
}

TEST_F(InputTest, KeyPressesLastOneFrameAndKeyDownHoldsUntilKeyUp) {
    // "key" is a press with its release in the next frame, so W is down in frame 2 and up in frame
    // 3. Key names match without regard to case.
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
    // Steps only while the frame of a row lies ahead, so the rows must be sorted by frame.
    for (const Row& r : rows) {
        while (engine.Time().frameCount < r.frame) engine.Step(kDt);
        EXPECT_EQ(Input::GetKeyDown(r.key), r.down) << "frame " << r.frame;
        EXPECT_EQ(Input::GetKey(r.key), r.held) << "frame " << r.frame;
        EXPECT_EQ(Input::GetKeyUp(r.key), r.up) << "frame " << r.frame;
    }
    // The left and right keys are separate: holding one does not report the other.
    EXPECT_FALSE(Input::GetKey(Key::RightShift));
}

TEST_F(InputTest, FireOneFollowsThePrimaryButtonAndItsKey) {
    // Without an argument the system makes its own source, and the cast relies on that being an
    // EventInputSource.
    auto& source = static_cast<EventInputSource&>(engine.AddSystem<InputSystem>().Source());
    // The y of 2 is counted from the top of a screen 1920 high, so it reads back as 1920 - 2 =
    // 1918.
    source.PointerDown(1, 2);
    engine.Step(kDt);
    // Window positions count y from the top, screen positions from the bottom.
    EXPECT_EQ(Input::PointerPosition(), (Vec2{1, 1918}));
    // A frame without events, which turns down into held.
    engine.Step(kDt);
    source.PointerUp(1, 2);
    engine.Step(kDt);
    source.KeyDown(Key::LeftControl);
    engine.Step(kDt);
    // Press, hold and release of the pointer, then a press of left Control: two different inputs
    // drive the same button.
    const std::array<bool, 3> expected[] = {
        {true, true, false}, {false, true, false}, {false, false, true}, {true, true, false}};
    ASSERT_EQ(probe->fire.size(), 4u);
    for (size_t i = 0; i < 4; ++i) EXPECT_EQ(probe->fire[i], expected[i]) << "frame " << i + 1;

    auto* system = Input::System();
    // Asking for a button that was never mapped is an error, not just "not pressed". Mapping it
    // while running is enough to make it work.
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
            // Records the failure and goes on, so one wrong case does not hide the others.
            ADD_FAILURE() << "no error for: " << c.text;
        } catch (const InputScriptError& e) {
            EXPECT_EQ(e.Line(), c.line) << c.text;
            EXPECT_EQ(std::string(e.what()), c.message);
        }
    }
}

// On some platforms a folder can be opened like a file and simply yields no text, which would pass
// for a script with nothing in it.
TEST(InputScriptTest, AFileThatIsAFolderOrMissingIsAnErrorNotAnEmptyScript) {
    squad_test::TempFolder folder;
    const std::string file = (folder.Path() / "script.txt").string();
    std::ofstream(file) << "3 down 1 2\n";
    // A good file first, to show that the errors below come from the paths and not from reading
    // files as such.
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

// Everything a source hands out, frame by frame, as text: events and clicks in their order.
std::vector<std::string> PlayOut(ScriptedInputSource& source, int64_t frames,
                                 const std::function<void()>& afterPoll = nullptr) {
    std::vector<std::string> out;
    // Clicks do not come back as events but arrive here while Poll runs, so they stand before the
    // other events of their frame in the result.
    source.SetClickHandler([&](const std::string& path) { out.push_back("click " + path); });
    // Frame 0 and the last frame are both polled. The vector starts empty each time, so an event
    // is listed under the frame that handed it out.
    for (int64_t frame = 0; frame <= frames; ++frame) {
        std::vector<InputEvent> events;
        source.Poll(frame, events);
        if (afterPoll) afterPoll();
        for (const InputEvent& e : events)
            out.push_back(std::to_string(frame) + " " + std::to_string(static_cast<int>(e.type)) + " " +
                          std::to_string(e.position.x) + "," + std::to_string(e.position.y) + " " +
                          std::to_string(static_cast<int>(e.key)));
        if (!events.empty()) out.push_back("frame " + std::to_string(frame));
    }
    return out;
}

TEST(InputScriptTest, ALongScriptFileIsReadAsPlayGoesOnWithTheSameActionsAndFlatMemory) {
    // A soak-like script: comments, holds, moves, bare releases, keys and clicks, lines in frame
    // order (a key's release lands in the frame of the next line's action).
    std::string text = "# bot\n\n";
    for (int i = 0; i < 3000; ++i) {
        // Attempts are 20 frames apart and 10 long. The first one presses at 10, moves at 13,
        // releases at 16, presses a key at 18 and clicks at 19, the same frame in which that key
        // is released.
        const int f = 10 + i * 20;
        text += std::to_string(f) + " down 540 960\n" + std::to_string(f + 3) + " move 580 960\n" +
                std::to_string(f + 6) + " up\n" + "# attempt " + std::to_string(i) + "\n" + std::to_string(f + 8) +
                " key " + (i % 2 ? "L" : "W") + "\n" + std::to_string(f + 9) + " click Canvas/Screen/Popups/Win Popup/Next\n";
    }
    squad_test::TempFolder folder;
    const std::string file = (folder.Path() / "bot.txt").string();
    std::ofstream(file) << text;

    // Holds all its actions from the start and serves as the reference for the one that reads from
    // the file.
    ScriptedInputSource whole(text, file);
    ScriptedInputSource streamed = ScriptedInputSource::FromFile(file);
    // The last frame is known right after opening, before anything has been played.
    EXPECT_EQ(streamed.LastFrame(), whole.LastFrame());
    EXPECT_LT(streamed.HeldActions(), 10u) << "nothing is read before it is due";
    size_t mostHeld = 0;
    // Measured after each poll, because the number held rises and falls during play and only its
    // peak shows whether memory stays flat.
    const auto fromFile =
        PlayOut(streamed, whole.LastFrame() + 1, [&] { mostHeld = std::max(mostHeld, streamed.HeldActions()); });
    // Plays one frame past the end, so that anything left over would show.
    EXPECT_EQ(fromFile, PlayOut(whole, whole.LastFrame() + 1));
    EXPECT_TRUE(streamed.Finished());
    EXPECT_LT(mostHeld, 1000u) << "the actions of 3000 attempts (21000) are never all held";
}

TEST(InputScriptTest, AScriptFileIsCheckedWholeWhenOpenedAndOneOutOfFrameOrderIsSortedAsAText) {
    squad_test::TempFolder folder;
    const std::string bad = (folder.Path() / "bad.txt").string();
    std::string text;
    for (int i = 0; i < 500; ++i) text += std::to_string(i) + " move 1 1\n";
    std::ofstream(bad) << text << "600 jump\n";
    try {
        ScriptedInputSource::FromFile(bad);
        ADD_FAILURE() << "a bad last line must fail when the file is opened";
    } catch (const InputScriptError& e) {
        EXPECT_EQ(e.Line(), 501);
        EXPECT_EQ(std::string(e.what()),
                  bad + " line 501: expected an action (down, move, up, key, keydown, keyup or click), got \"jump\"");
    }
    const std::string shuffled = (folder.Path() / "shuffled.txt").string();
    // In frame order the lines are 2, 2, 5, 9. A file out of order cannot be played while it is
    // read from top to bottom, yet it must give the same result as the same text held in memory.
    const std::string unordered = "9 up\n2 down 5 5\n5 key W\n2 move 6 6\n";
    std::ofstream(shuffled) << unordered;
    ScriptedInputSource fromFile = ScriptedInputSource::FromFile(shuffled);
    ScriptedInputSource fromText(unordered);
    EXPECT_EQ(PlayOut(fromFile, 10), PlayOut(fromText, 10));
    EXPECT_TRUE(fromFile.Finished());
}

TEST(InputScriptTest, ActionsAppendedToAFileBeingReadTakeTheirFramePlace) {
    squad_test::TempFolder folder;
    const std::string file = (folder.Path() / "hold.txt").string();
    std::ofstream(file) << "1 down 5 5\n4 up\n8 down 7 7\n";
    ScriptedInputSource source = ScriptedInputSource::FromFile(file);
    std::vector<InputEvent> events;
    source.Poll(1, events);
    // Added after frame 1 was played and while lines of the file are still to come: the new
    // actions belong between those at 4 and 8 and before the one at 4.
    source.Append("6 move 9 9\n2 move 3 3\n");
    ScriptedInputSource expected("1 down 5 5\n4 up\n8 down 7 7\n6 move 9 9\n2 move 3 3\n");
    // Brought to the same point as the other source, so the two can be compared from there.
    expected.Poll(1, events);
    EXPECT_EQ(PlayOut(source, 10), PlayOut(expected, 10));
    // Both added frames lie before 8, so the end does not move.
    EXPECT_EQ(source.LastFrame(), 8);
}

TEST(InputScriptTest, ClicksGoToTheClickHandlerOnTheirFrame) {
    Engine engine;
    auto& system = engine.AddSystem<InputSystem>(
        std::make_unique<ScriptedInputSource>("2 click Canvas/Start Popup/Play Button\n3 click Canvas/Other"));
    auto* source = system.SourceAs<ScriptedInputSource>();
    std::vector<std::pair<int64_t, std::string>> clicks;
    // Notes the engine frame at the moment of the call, which proves the click came on time and
    // not just at some point.
    source->SetClickHandler([&](const std::string& path) { clicks.emplace_back(engine.Time().frameCount, path); });
    engine.StepFrames(2, kDt);
    ASSERT_EQ(clicks.size(), 1u);
    EXPECT_EQ(clicks[0], (std::pair<int64_t, std::string>{2, "Canvas/Start Popup/Play Button"}));
    source->SetClickHandler(nullptr);
    // Must exist before the step, since it has to catch the warning logged there. The click that
    // nobody handles is still used up, so the script finishes.
    LogCapture log;
    engine.Step(kDt);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "ScriptedInputSource: no click handler for \"Canvas/Other\" (line 2)"));
    EXPECT_TRUE(source->Finished());
}

// Writes down the mouse callbacks in the order they come.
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
    // The first press hits the box: down in frame 1, a drag while held in frame 2, up in frame 3.
    // The second press, in the corner, misses and calls nothing.
    auto& system = engine.AddSystem<InputSystem>(std::make_unique<ScriptedInputSource>(
        "1 down 540 960\n3 up\n5 down 0 0\n6 up"));
    std::vector<Ray> rays;
    // Stands in for a physics ray cast: hits the box only through the screen centre.
    system.SetPicker([&](const Ray& ray) -> SceneNode* {
        rays.push_back(ray);
        // The camera looks straight ahead, so a press in the screen centre gives a ray along the
        // forward axis, and one in the corner a ray well over a degree away.
        return Vec3::Angle(ray.direction, Vec3::Forward()) < 1.0f ? box : nullptr;
    });
    engine.StepFrames(6, kDt);
    EXPECT_EQ(target->calls, (std::vector<std::string>{"Down", "Drag", "Up"}));
    // One ray for each press; dragging and releasing pick nothing and stay with the node first
    // hit.
    ASSERT_EQ(rays.size(), 2u);
}

TEST_F(InputTest, ByDefaultAPressCastsAPhysicsRayFromTheMainCamera) {
    SceneNode* cam = SceneNode::Create("Cam");
    cam->AddComponent<Camera>();
    SceneNode* box = SceneNode::Create("Box");
    box->SetPosition({0, 0, 10});
    // No picker is set here, so the box needs a collider for the ray to hit.
    box->AddComponent<BoxCollider>()->SetSize({2, 2, 2});
    auto* target = box->AddComponent<Pressable>();
    // The first press misses (screen corner), the second hits the box in the middle.
    engine.AddSystem<InputSystem>(std::make_unique<ScriptedInputSource>("1 down 0 0\n2 up\n3 down 540 960\n4 up"));
    engine.StepFrames(4, kDt);
    // The release comes in the frame right after the press, so there is no frame in between for a
    // drag.
    EXPECT_EQ(target->calls, (std::vector<std::string>{"Down", "Up"}));
}

}  // namespace

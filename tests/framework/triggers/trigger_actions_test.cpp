/*
 * Builds small scenes from JSON text, runs the trigger and action components in them, and checks
 * the results mainly through a global list of firings. Load writes the scene file and opens it,
 * Find fetches a component by node path, and the recording action appends its label and frame
 * number to g_fired. Triggers fire as the engine steps frames, while most actions are fired
 * directly and then stepped so that timers and destruction can run. Tests compare full entries
 * where the frame matters and bare labels where only the order or number does.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "framework/triggers/ActionRandom.h"
#include "framework/triggers/CompositeActions.h"
#include "framework/triggers/SceneActions.h"
#include "framework/triggers/Triggers.h"
#include "helpers/ContentFixture.h"
#include "platform/core/Time.h"
#include "platform/input/InputSystem.h"
#include "platform/input/ScriptedInputSource.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/reflect/FieldVisitor.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/scene/SceneManager.h"

namespace {

using platform::SceneManager;
using platform::SceneNode;

// Every firing of a recording action, as "<label>@<frame>".
std::vector<std::string> g_fired;

class RecordingAction final : public framework::ActionBase {
public:
    // The frame number is taken at the moment of firing; the first stepped frame counts as 1,
    // giving "a@1".
    void Fire() override { g_fired.push_back(label + "@" + std::to_string(platform::Time::FrameCount())); }
    void VisitFields(platform::FieldVisitor& v) override { v.Field("label", label); }
    std::string label;
};
// Makes the type creatable from scene JSON under its class name.
SQUAD_REGISTER_COMPONENT(RecordingAction);

// Cuts each entry at its first '@', so "b@3" becomes "b"; a label must not contain that character
// itself.
std::vector<std::string> Labels() {
    std::vector<std::string> out;
    for (const std::string& f : g_fired) out.push_back(f.substr(0, f.find('@')));
    return out;
}

class TriggerActionsTest : public ContentFixture {
protected:
    void SetUp() override {
        ContentFixture::SetUp();
        // The list is global and would otherwise carry firings over from the previous test in the
        // same process.
        g_fired.clear();
    }
    // Loads a scene of `nodes` (the JSON array's members).
    platform::Scene& Load(const std::string& nodes) {
        // Every call writes the same T.json, the name that LoadScene("T") opens and that the
        // content error test looks for in messages.
        Write("Scenes/T.json", "{\"nodes\": [" + nodes + "]}");
        return SceneManager::LoadScene("T");
    }
    // Gives null both for a missing node and for a node without the component. Looking up by path
    // each time avoids holding a pointer across destruction.
    template <class T> T* Find(platform::Scene& scene, const std::string& path) {
        SceneNode* node = scene.Find(path);
        return node ? node->GetComponent<T>() : nullptr;
    }
};

// The list has no trailing comma, so text appended to it must begin with one. Other nodes refer to
// these recorders by node name, "A" or "B".
constexpr const char* kRecorders =
    R"({"name": "A", "components": [{"type": "RecordingAction", "label": "a"}]},
       {"name": "B", "components": [{"type": "RecordingAction", "label": "b"}]})";

TEST_F(TriggerActionsTest, TheBaseActionLogsThatItWantsOverridingAndATriggerWithoutActionDoesNothing) {
    platform::Scene& scene = Load(R"({"name": "T", "components": [{"type": "ActionBase"}, {"type": "UpdateMonoTrigger"}]})");
    // Runs the update trigger once with no Action set, which must neither fail nor record
    // anything.
    engine.Step(0.02f);
    Find<framework::ActionBase>(scene, "T")->Fire();  // logs "Override ActionBase!"
    EXPECT_TRUE(g_fired.empty());
}

TEST_F(TriggerActionsTest, StartFiresOnceInTheFirstFrameAndUpdateEveryFrame) {
    Load(std::string(kRecorders) + R"(,
        {"name": "S", "components": [{"type": "StartMonoTrigger", "Action": "A"}]},
        {"name": "U", "components": [{"type": "UpdateMonoTrigger", "Action": "B"}]})");
    // Over three frames the start trigger fires in frame 1 alone and the update trigger in 1, 2
    // and 3.
    engine.StepFrames(3, 0.02f);
    EXPECT_EQ(g_fired, (std::vector<std::string>{"a@1", "b@1", "b@2", "b@3"}));
}

TEST_F(TriggerActionsTest, ButtonTriggersFireOnRelease_Press_AndEveryHeldFrame) {
    // Each script line starts with the frame it applies to: the key goes down in frame 2 and up in
    // frame 4.
    engine.AddSystem<platform::InputSystem>(
        std::make_unique<platform::ScriptedInputSource>("2 keydown LeftControl\n4 keyup LeftControl\n"));
    // "Up" sets no mode, which shows that release is the default. Only "Hold" names its button;
    // the other two rely on the default, which the same key also drives.
    Load(R"({"name": "Up", "components": [{"type": "RecordingAction", "label": "up"}, {"type": "ButtonMonoTrigger", "Action": "Up"}]},
            {"name": "Down", "components": [{"type": "RecordingAction", "label": "down"}, {"type": "ButtonMonoTrigger", "_mode": "Down", "Action": "Down"}]},
            {"name": "Hold", "components": [{"type": "RecordingAction", "label": "hold"}, {"type": "ButtonMonoTrigger", "_buttonName": "Fire 1", "_mode": "Hold", "Action": "Hold"}]})");
    engine.StepFrames(5, 0.02f);
    // Hold includes the frame of the press but not that of the release, so it fires in 2 and 3
    // only.
    EXPECT_EQ(g_fired, (std::vector<std::string>{"down@2", "hold@2", "hold@3", "up@4"}));
}

TEST_F(TriggerActionsTest, ACooldownOfTwoSecondsFiresOnceUntilTheDelayHasPassed) {
    platform::Scene& scene = Load(std::string(kRecorders) +
                                  R"(, {"name": "C", "components": [{"type": "CooldownAction", "Delay": 2, "_action": "A"}]})");
    auto* cooldown = Find<framework::CooldownAction>(scene, "C");
    engine.Step(0.1f);
    // The three attempts come 0, 0.3 and 0.6 s after the first one, all inside the 2 s delay, so
    // only the first gets through.
    for (int i = 0; i < 3; ++i) {
        cooldown->Fire();
        engine.Step(0.3f);
    }
    EXPECT_EQ(g_fired.size(), 1u);
    EXPECT_TRUE(cooldown->IsInCooldown());
    // 0.9 s have passed since the first fire and six steps add 1.2, making 2.1 s. The last refused
    // attempt was only 1.5 s ago, so this also shows that refused attempts do not restart the
    // delay.
    engine.StepFrames(6, 0.2f);  // past the 2 s
    EXPECT_FALSE(cooldown->IsInCooldown());
    cooldown->Fire();
    EXPECT_EQ(g_fired.size(), 2u);
}

TEST_F(TriggerActionsTest, OnceInsideASeriesFiresItsActionOnce_ToggleAlternates) {
    platform::Scene& scene = Load(std::string(kRecorders) + R"(,
        {"name": "O", "components": [{"type": "OnceAction", "_action": "A"}]},
        {"name": "S", "components": [{"type": "SeriesAction", "_actions": ["O", "B"]}]},
        {"name": "T", "components": [{"type": "ToggleAction", "_enabledAction": "A", "_disabledAction": "B"}]})");
    auto* series = Find<framework::SeriesAction>(scene, "S");
    series->Fire();
    series->Fire();
    // The first pass gives a then b; in the second the used-up step is silent and the series still
    // goes on to b.
    EXPECT_EQ(Labels(), (std::vector<std::string>{"a", "b", "b"}));
    EXPECT_TRUE(Find<framework::OnceAction>(scene, "O")->IsUsed());

    g_fired.clear();
    auto* toggle = Find<framework::ToggleAction>(scene, "T");
    for (int i = 0; i < 4; ++i) toggle->Fire();
    EXPECT_EQ(Labels(), (std::vector<std::string>{"a", "b", "a", "b"}));
    // An even number of fires brings the toggle back to its initial side.
    EXPECT_FALSE(toggle->IsToggled());
}

TEST_F(TriggerActionsTest, ASeriesSkipsATargetDestroyedByAnEarlierStep) {
    platform::Scene& scene = Load(std::string(kRecorders) + R"(,
        {"name": "Kill", "components": [{"type": "DestroyNodeAction", "_targetNode": "B"}]},
        {"name": "S", "components": [{"type": "SeriesAction", "_actions": ["A", "Kill", "B", "A"]}]})");
    // B is destroyed and then skipped within this one call, before any frame has passed, and the
    // series carries on to its last step.
    Find<framework::SeriesAction>(scene, "S")->Fire();
    EXPECT_EQ(Labels(), (std::vector<std::string>{"a", "a"}));
    engine.Step(0.02f);
    EXPECT_EQ(scene.Find("B"), nullptr);
    Find<framework::SeriesAction>(scene, "S")->Fire();  // the destroyed target stays skipped
    // Each pass adds two "a" entries, making four; the destroying step also copes with a target
    // that is already gone.
    EXPECT_EQ(Labels().size(), 4u);
}

TEST_F(TriggerActionsTest, AChanceFiresOnlyForDrawsBelowTheChanceMinusOne) {
    // The same seed draws the same numbers: count the draws below 49 by hand, then through the action.
    framework::ActionRandom::Seed(7);
    int expected = 0;
    // A chance of 50 fires for draws under 49, one less than the number suggests.
    for (int i = 0; i < 400; ++i) expected += framework::ActionRandom::Range(0, 100) < 49 ? 1 : 0;
    platform::Scene& scene = Load(std::string(kRecorders) + R"(,
        {"name": "R", "components": [{"type": "RandomChanceAction", "PercentageChance": 50, "_action": "A"}]},
        {"name": "Never", "components": [{"type": "RandomChanceAction", "PercentageChance": 1, "_action": "B"}]})");
    // Seeding again after the scene is loaded replays the same 400 draws for the action, so the
    // two counts must match exactly.
    framework::ActionRandom::Seed(7);
    for (int i = 0; i < 400; ++i) Find<framework::RandomChanceAction>(scene, "R")->Fire();
    EXPECT_EQ(static_cast<int>(g_fired.size()), expected);
    // About 196 hits are expected from 400 draws. The wide bounds rule out a generator stuck on
    // one side, for which the equality above would prove little.
    EXPECT_GT(expected, 150);
    EXPECT_LT(expected, 250);
    g_fired.clear();
    // With a chance of 1 a draw would have to be below 0, which the range starting at 0 cannot
    // give.
    for (int i = 0; i < 400; ++i) Find<framework::RandomChanceAction>(scene, "Never")->Fire();
    EXPECT_TRUE(g_fired.empty());
}

TEST_F(TriggerActionsTest, ARandomSampleFiresEachElementSometimes_AndNothingWhenEmpty) {
    platform::Scene& scene = Load(std::string(kRecorders) + R"(,
        {"name": "R", "components": [{"type": "RandomSampleAction", "_actions": ["A", "B"]}]},
        {"name": "E", "components": [{"type": "RandomSampleAction"}]})");
    // A fixed seed makes the picks repeatable, so the demand that both elements appear cannot fail
    // by chance.
    framework::ActionRandom::Seed(3);
    for (int i = 0; i < 50; ++i) Find<framework::RandomSampleAction>(scene, "R")->Fire();
    std::vector<std::string> labels = Labels();
    // Exactly one element is fired per call, so 50 calls give 50 entries.
    EXPECT_EQ(labels.size(), 50u);
    EXPECT_NE(std::count(labels.begin(), labels.end(), "a"), 0);
    EXPECT_NE(std::count(labels.begin(), labels.end(), "b"), 0);
    // An empty list is a valid setup: nothing is picked and the total stays at 50.
    Find<framework::RandomSampleAction>(scene, "E")->Fire();
    EXPECT_EQ(g_fired.size(), 50u);
}

TEST_F(TriggerActionsTest, DelayedActionsKeepOneTimerPerFireAndDieWithTheirComponent) {
    platform::Scene& scene = Load(std::string(kRecorders) + R"(,
        {"name": "D", "components": [{"type": "DelayedAction", "_action": "A"}]},
        {"name": "D2", "components": [{"type": "DelayedAction", "_delay": 0.5, "_action": "B"}]})");
    engine.Step(0.1f);
    Find<framework::DelayedAction>(scene, "D")->Fire();
    engine.Step(0.5f);
    // The clock reads 0.6 s here, and the first timer from 0.1 s is still running. The second fire
    // adds its own timer instead of restarting that one, hence two pending.
    Find<framework::DelayedAction>(scene, "D")->Fire();
    Find<framework::DelayedAction>(scene, "D2")->Fire();
    EXPECT_EQ(Find<framework::DelayedAction>(scene, "D")->PendingCount(), 2u);
    // Its 0.5 s timer would run out at 1.1 s, inside the next three steps; no "b" ever appears
    // because the timer goes with the component.
    scene.Find("D2")->Destroy();
    engine.StepFrames(3, 0.25f);  // 1.35 s: the first fire's timer has run
    EXPECT_EQ(Labels(), (std::vector<std::string>{"a"}));
    // Now at 1.85 s, 1.25 s after the second fire. At 1.35 s only 0.75 s had passed for it, so it
    // was rightly still waiting.
    engine.StepFrames(2, 0.25f);
    EXPECT_EQ(Labels(), (std::vector<std::string>{"a", "a"}));
}

TEST_F(TriggerActionsTest, HitPauseStopsGameTimeAndRestoresItInTheFifthFrame) {
    platform::Scene& scene = Load(R"({"name": "H", "components": [{"type": "HitPauseAction"}]})");
    engine.Step(0.02f);
    Find<framework::HitPauseAction>(scene, "H")->Fire();
    for (int frame = 1; frame <= 5; ++frame) {
        // Read before each step, so the first pass shows that Fire itself stops time, and the
        // fifth step is the one that restores it. Scaled time stands still meanwhile, so it cannot
        // measure the pause.
        EXPECT_EQ(platform::Time::TimeScale(), 0.0f) << frame;
        engine.Step(0.02f);
    }
    EXPECT_EQ(platform::Time::TimeScale(), 1.0f);
}

TEST_F(TriggerActionsTest, SetActive_DestroyNodes_RandomPosition_Spawn) {
    // The prefab must be on disk before the scene that names it is used.
    Write("Prefabs/Spark.json", R"({"name": "Spark"})");
    platform::Scene& scene = Load(R"(
        {"name": "Door", "active": false},
        {"name": "X"}, {"name": "Y"},
        {"name": "Open", "components": [{"type": "SetActiveAction", "_targetNode": "Door", "_value": true}]},
        {"name": "Gone", "components": [{"type": "DestroyNodesAction", "_targetNodes": ["X", "Y"]}]},
        {"name": "Jump", "components": [{"type": "RandomPositionAction", "_positionMin": [1, 2, 3], "_positionMax": [1, 4, 3]}]},
        {"name": "Spawner", "position": [5, 0, 0], "components": [
          {"type": "SpawnPrefabAction", "_prefab": "Prefabs/Spark", "_attachToSelf": true, "IsTemporary": true, "TemporaryLifespan": 1}]})");
    engine.Step(0.02f);
    Find<framework::SetActiveAction>(scene, "Open")->Fire();
    Find<framework::DestroyNodesAction>(scene, "Gone")->Fire();
    Find<framework::RandomPositionAction>(scene, "Jump")->Fire();
    Find<framework::SpawnPrefabAction>(scene, "Spawner")->Fire();
    // Lets the destroyed nodes leave the scene before they are looked up.
    engine.Step(0.02f);
    EXPECT_TRUE(scene.Find("Door")->ActiveSelf());
    EXPECT_EQ(scene.Find("X"), nullptr);
    EXPECT_EQ(scene.Find("Y"), nullptr);
    // Minimum and maximum are equal on x and z, which pins those to 1 and 3; only y can vary,
    // between 2 and 4.
    platform::Vec3 p = scene.Find("Jump")->LocalPosition();
    EXPECT_EQ(p.x, 1);
    EXPECT_GE(p.y, 2);
    EXPECT_LE(p.y, 4);
    EXPECT_EQ(p.z, 3);
    // Found below the spawner because of _attachToSelf, and at its world position, x = 5.
    SceneNode* spark = scene.Find("Spawner/Spark");
    ASSERT_NE(spark, nullptr);
    EXPECT_EQ(spark->Position().x, 5);
    // 60 frames of 0.02 s make 1.2 s, past the lifespan of 1 s. The node is then looked up again,
    // since the old pointer may no longer be used.
    engine.StepFrames(60, 0.02f);
    EXPECT_EQ(scene.Find("Spawner/Spark"), nullptr);
}

TEST_F(TriggerActionsTest, BadWiringIsAContentErrorWithFileAndPath) {
    struct Case {
        const char* nodes;
        const char* path;
    };
    // The four cases are a reference to no node, a text where a number belongs, an unknown mode
    // name and an unknown condition type. Each path leads to the exact offending value, down to
    // the array index.
    const Case cases[] = {
        {R"({"name": "S", "components": [{"type": "SeriesAction", "_actions": ["Missing"]}]})", "/nodes/0/components/0/_actions/0"},
        {R"({"name": "D", "components": [{"type": "DelayedAction", "_delay": "soon"}]})", "/nodes/0/components/0/_delay"},
        {R"({"name": "B", "components": [{"type": "ButtonMonoTrigger", "_mode": "Sideways"}]})", "/nodes/0/components/0/_mode"},
        {R"({"name": "C", "components": [{"type": "ColliderTriggerEnterTrigger", "_conditions": [{"$type": "Nope"}]}]})",
         "/nodes/0/components/0/_conditions/0"},
    };
    for (const Case& c : cases) {
        try {
            Load(c.nodes);
            // Reached only when loading did not throw, which is itself a failure.
            ADD_FAILURE() << "no error for " << c.nodes;
        } catch (const std::exception& error) {
            std::string text = error.what();
            EXPECT_NE(text.find("T.json"), std::string::npos) << text;
            EXPECT_NE(text.find(c.path), std::string::npos) << text;
        }
    }
}

// A ball flying through a trigger volume, then falling onto a floor.
constexpr const char* kPhysicsScene = R"(
    {"name": "Volume", "position": [0, 5, 3], "components": [
      {"type": "BoxCollider", "size": [2, 2, 1]},
      {"type": "RecordingAction", "label": "enter"},
      {"type": "ColliderTriggerEnterTrigger", "Action": "Volume:RecordingAction",
       "_conditions": [{"$type": "ColliderTagCondition", "_targetTag": "Ball"}]}]},
    {"name": "VolumeExit", "position": [0, 5, 3], "components": [
      {"type": "BoxCollider", "isTrigger": true, "size": [2, 2, 1]},
      {"type": "RecordingAction", "label": "exit"}, {"type": "ColliderTriggerExitTrigger", "Action": "VolumeExit"}]},
    {"name": "Other", "position": [0, 5, 3], "components": [
      {"type": "BoxCollider", "isTrigger": true, "size": [2, 2, 1]},
      {"type": "RecordingAction", "label": "other"},
      {"type": "ColliderTriggerEnterTrigger", "Action": "Other",
       "_conditions": [{"$type": "ColliderTagCondition", "_targetTag": "PlayerUnit"}]}]},
    {"name": "Floor", "position": [0, -0.5, 6], "components": [
      {"type": "BoxCollider", "size": [10, 1, 10]},
      {"type": "RecordingAction", "label": "land"}, {"type": "CollisionEnterTrigger", "Action": "Floor"}]},
    {"name": "Pebble", "position": [3, 0.6, 6], "components": [
      {"type": "SphereCollider", "radius": 0.25}, {"type": "Rigidbody"}]},
    {"name": "Ball", "tag": "Ball", "position": [0, 5, 0], "components": [
      {"type": "SphereCollider", "radius": 0.25},
      {"type": "Rigidbody", "useGravity": false, "velocity": [0, 0, 10]}]})";

TEST_F(TriggerActionsTest, VolumeAndCollisionTriggersFireForMatchingColliders_AndADisabledCollisionTriggerIgnoresContacts) {
    // Added before the scene is loaded, so the physics system is already in place when the bodies
    // and colliders are created.
    engine.AddSystem<platform::PhysicsWorld>();
    platform::Scene& scene = Load(kPhysicsScene);
    // Unlike the other two volumes, this one does not set isTrigger in the JSON.
    EXPECT_TRUE(scene.Find("Volume")->GetComponent<platform::Collider>()->IsTrigger());  // made a volume when created
    // In 0.6 s at speed 10 the ball flies from z = 0 to about 6, through the volumes spanning z
    // 2.5 to 3.5. The pebble meanwhile drops 0.35 onto the floor, whose top is at y = 0, and
    // causes "land". "Other" stays silent because the ball's tag does not match.
    engine.StepFrames(30, 0.02f);
    std::vector<std::string> labels = Labels();
    // The ball's flight and the pebble's fall are independent, so sorting keeps their relative
    // timing out of the comparison.
    std::sort(labels.begin(), labels.end());
    EXPECT_EQ(labels, (std::vector<std::string>{"enter", "exit", "land"}));

    // Let the ball fall: a disabled collision trigger ignores the landing.
    Find<framework::CollisionEnterTrigger>(scene, "Floor")->Disable();
    auto* body = scene.Find("Ball")->GetComponent<platform::Rigidbody>();
    // Replaces the forward speed with a fall, as the ball has no gravity. 40 frames at speed 10
    // cover up to 8 units, more than the 4.75 between the ball's underside and the floor.
    body->SetVelocity({0, -10, 0});
    engine.StepFrames(40, 0.02f);
    EXPECT_LT(body->Node().Position().y, 1.0f);  // it did land
    // Still the three entries from before: the landing added no second "land".
    EXPECT_EQ(Labels().size(), 3u);
}

}  // namespace

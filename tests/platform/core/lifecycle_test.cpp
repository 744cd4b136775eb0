// Pins the frame order written down in platform/core/Lifecycle.h.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Engine.h"

using namespace platform;

namespace {

// One log shared by components and the engine system, so their relative order can be compared.
// Tests that read it clear it first.
std::vector<std::string> g_calls;

class Recorder : public Component {
public:
    explicit Recorder(std::string tag) : tag_(std::move(tag)) {}
    void Awake() override { Rec("Awake"); }
    void OnEnable() override { Rec("OnEnable"); }
    void Start() override { Rec("Start"); }
    void FixedUpdate() override { Rec("FixedUpdate"); }
    void Update() override {
        Rec("Update");
        if (onUpdate) {
            // The action is moved out before it runs, so it fires once and stays alive in the
            // local even if it changes the component. A moved-from std::function has an
            // unspecified value, hence the explicit reset.
            auto f = std::move(onUpdate);
            onUpdate = nullptr;
            f(*this);
        }
    }
    void LateUpdate() override { Rec("LateUpdate"); }
    void OnDisable() override { Rec("OnDisable"); }
    void OnDestroy() override { Rec("OnDestroy"); }
    std::function<void(Recorder&)> onUpdate;

private:
    void Rec(const char* what) { g_calls.push_back(tag_ + "." + what); }
    std::string tag_;
};

// Writes the engine's own milestones into the same log, showing that components get FixedUpdate
// before the physics step and that destroyed ones are torn down after the frame-end phase.
class PhaseProbe : public EngineSystem {
public:
    void OnFixedStep(float) override { g_calls.push_back("physics"); }
    void OnPhase(FramePhase phase) override {
        if (phase == FramePhase::FrameEnd) g_calls.push_back("frame-end");
    }
};

}  // namespace

TEST(Lifecycle, OrderOverTwoFramesWithTwoPhysicsStepsEach) {
    g_calls.clear();
    Engine engine;
    engine.AddSystem<PhaseProbe>();
    SceneNode* node = SceneNode::Create("A");
    Recorder* a = node->AddComponent<Recorder>("a");
    Recorder* doomed = node->AddComponent<Recorder>("d");
    // The new component wakes at once, between a.Update and d.Update, but has to wait for the next
    // frame for Start and its first Update.
    a->onUpdate = [](Recorder& self) { self.Node().AddComponent<Recorder>("n"); };
    doomed->onUpdate = [](Recorder& self) { self.Destroy(); };

    engine.Step(0.04f);
    engine.Step(0.04f);

    const std::vector<std::string> expected = {
        "a.Awake", "a.OnEnable", "d.Awake", "d.OnEnable",
        // frame 1
        "a.Start", "d.Start",
        "a.FixedUpdate", "d.FixedUpdate", "physics",
        "a.FixedUpdate", "d.FixedUpdate", "physics",
        "a.Update", "n.Awake", "n.OnEnable", "d.Update",
        "a.LateUpdate",  // d asked to be destroyed during Update: no more callbacks
        "frame-end", "d.OnDisable", "d.OnDestroy",
        // frame 2: the component added during frame 1 starts before anything else of it runs
        "n.Start",
        "a.FixedUpdate", "n.FixedUpdate", "physics",
        "a.FixedUpdate", "n.FixedUpdate", "physics",
        "a.Update", "n.Update", "a.LateUpdate", "n.LateUpdate", "frame-end",
    };
    EXPECT_EQ(g_calls, expected);
}

TEST(Lifecycle, DeactivatingAParentDisablesChildrenAndReactivatingEnablesThem) {
    g_calls.clear();
    Engine engine;
    SceneNode* parent = SceneNode::Create("P");
    SceneNode* child = SceneNode::Create("C", parent);
    child->AddComponent<Recorder>("c");
    // Gets Awake, OnEnable and Start out of the way; the log is then cleared so that only the
    // effects of the two SetActive calls remain.
    engine.Step(0.01f);
    g_calls.clear();

    parent->SetActive(false);
    EXPECT_FALSE(child->ActiveInHierarchy());
    EXPECT_TRUE(child->ActiveSelf());
    engine.Step(0.01f);
    parent->SetActive(true);
    engine.Step(0.01f);
    // The step taken while inactive adds nothing, and reactivation brings OnEnable but no second
    // Awake or Start.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"c.OnDisable", "c.OnEnable", "c.Update", "c.LateUpdate"}));
}

TEST(Lifecycle, ComponentOnInactiveNodeWakesOnFirstActivation) {
    g_calls.clear();
    Engine engine;
    SceneNode* node = SceneNode::Create("N");
    node->SetActive(false);
    node->AddComponent<Recorder>("x");
    // Awake is held back while the node is inactive, not just OnEnable.
    EXPECT_TRUE(g_calls.empty());
    node->SetActive(true);
    engine.Step(0.01f);
    // No FixedUpdate appears because 0.01 is too short for a physics step on a fresh engine.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"x.Awake", "x.OnEnable", "x.Start", "x.Update", "x.LateUpdate"}));
}

TEST(Handles, ReportDestructionAndNeverReachFreedMemory) {
    Engine engine;
    SceneNode* node = SceneNode::Create("N");
    SceneNode* child = SceneNode::Create("Child", node);
    Ref<Recorder> comp = child->AddComponent<Recorder>("r");
    Ref<SceneNode> nodeRef = node;
    Ref<SceneNode> childRef = child;
    EXPECT_TRUE(comp.IsAlive());
    node->Destroy();
    EXPECT_FALSE(nodeRef.IsAlive());   // requested: gone for gameplay at once
    EXPECT_FALSE(comp.IsAlive());
    // Destruction of the parent has only been requested, so the child's memory stays until the
    // step below.
    EXPECT_NE(childRef.GetEvenIfDestroyed(), nullptr);
    engine.Step(0.01f);
    EXPECT_EQ(childRef.GetEvenIfDestroyed(), nullptr);
    EXPECT_EQ(comp.GetEvenIfDestroyed(), nullptr);
    // A new object reusing the slot is not reached through the stale handle.
    SceneNode* fresh = SceneNode::Create("Fresh");
    EXPECT_FALSE(nodeRef.IsAlive());
    EXPECT_TRUE(Ref<SceneNode>(fresh).IsAlive());
}

namespace {

// Throws from its first physics step; afterwards records whether frame updates see a fixed step.
class ThrowsOnce : public Component {
public:
    bool thrown = false;
    int updates = 0;
    bool sawFixedStepInUpdate = false;
    void FixedUpdate() override {
        if (thrown) return;
        thrown = true;
        throw std::runtime_error("broken physics callback");
    }
    void Update() override {
        ++updates;
        // Accumulates with |= so that a single bad frame is remembered.
        sawFixedStepInUpdate |= Time::State().inFixedStep;
    }
};

}  // namespace

TEST(Lifecycle, AnExceptionFromACallbackReachesTheCallerAndTheNextFrameRuns) {
    Engine engine;
    Ref<ThrowsOnce> comp = SceneNode::Create("N")->AddComponent<ThrowsOnce>();
    // The 0.02 frame contains a physics step, which throws before the frame reaches Update. That
    // is why updates is 1, not 2, after the second frame.
    EXPECT_THROW(engine.Step(0.02f), std::runtime_error);
    EXPECT_FALSE(engine.InFrame());
    EXPECT_NO_THROW(engine.Step(0.02f));
    EXPECT_EQ(comp->updates, 1);
    // Fails if the exception left the fixed-step flag set, which would make later frame updates
    // believe they run inside physics.
    EXPECT_FALSE(comp->sawFixedStepInUpdate);
}

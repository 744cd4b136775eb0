/*
 * Builds small popup graphs in code, runs them and checks the string events they publish and the
 * state they come to rest in. A run needs a fixed order: add nodes, wire them port to port with
 * Connect, call Initialize, then RunFromStart. A Heard object made before the run collects the
 * published keys in order, so one vector shows which path control took. The cases cover a branch
 * on a saved value, listeners that take the machine over when an event arrives, graphs that stop
 * with a logged error, and the layout of NextStates.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "flow/events/GameStatesEM.h"
#include "framework/events/EventManager.h"
#include "helpers/TestEngine.h"
#include "persistence/SaveManager.h"
#include "platform/core/Log.h"
#include "ui/graph/States.h"
#include "ui/graph/UIGraphExecutor.h"

namespace {

using namespace ui;

// Records the string events the graph publishes, for the duration of a test.
struct Heard {
    std::vector<std::string> keys;
    // Declared after keys, so it is destroyed first: the handlers it holds write into that vector.
    framework::EventDisposal subscriptions;
    explicit Heard(std::initializer_list<const char*> watched) {
        // Each handler keeps this object's address and the key pointer, so a Heard must stay where
        // it was created and the watched strings must outlive it. The tests pass string literals.
        for (const char* key : watched)
            subscriptions.Add(framework::EventManager::Add(key, framework::Action<>([this, key] { keys.push_back(key); })));
    }
};

// The id names the node for Connect and FindNode, while the key is the event published when
// control enters it. The two may be equal, as with "idle".
CustomEventInvokerState& Invoker(PopupsGraph& g, const std::string& id, const std::string& key) {
    auto& node = g.Add<CustomEventInvokerState>(id);
    node.EventKey = key;
    return node;
}

// start -> terms accepted? -> false: "show terms", true: "start game".
void BuildTermsGraph(PopupsGraph& g) {
    g.Add<StartupSceneNode>("start");
    auto& condition = g.Add<ConditionState>("accepted?");
    condition.Condition = std::make_unique<EulaAcceptedCondition>();
    Invoker(g, "terms", "show terms");
    Invoker(g, "play", "start game");
    // A failed ASSERT_TRUE leaves only this helper, which must therefore return void; the calling
    // test still goes on.
    ASSERT_TRUE(g.Connect("start", "Output", "accepted?", "Input").IsOk());
    ASSERT_TRUE(g.Connect("accepted?", "False", "terms", "Input").IsOk());
    ASSERT_TRUE(g.Connect("accepted?", "True", "play", "Input").IsOk());
}

TEST(StateMachineGraph, TermsConditionChoosesItsBranchFromTheSavedFlag) {
    squad_test::TestEngine engine;
    // The first pass saves nothing, so the condition meets a missing key and takes "False". The
    // second saves 1 in the same engine and takes "True".
    for (int32_t accepted : {0, 1}) {
        if (accepted) persistence::SaveManager::Save("LicenseAccept", accepted);
        PopupsGraph g;
        BuildTermsGraph(g);
        Heard heard({"show terms", "start game"});
        g.Initialize();
        g.RunFromStart();
        EXPECT_EQ(heard.keys, std::vector<std::string>{accepted ? "start game" : "show terms"});
        // The invoker does not complete: the machine rests in it.
        EXPECT_EQ(g.CurrentState, g.FindNode(accepted ? "play" : "terms"));
        // The null check comes first, so a missing node fails the expectation instead of being
        // dereferenced.
        EXPECT_TRUE(g.FindNode("start") && static_cast<State*>(g.FindNode("start"))->IsDone);
        g.Dispose();
        EXPECT_EQ(g.CurrentState, nullptr);
    }
}

TEST(StateMachineGraph, ListenerTakesControlOnEveryEventUntilDisposed) {
    squad_test::TestEngine engine;
    PopupsGraph g;
    g.Add<StartupSceneNode>("start");
    Invoker(g, "idle", "idle");
    auto& onWin = g.Add<GameStatesListenerState>("on win");
    // No connection leads into either listener: control reaches them through their event alone,
    // whatever state the machine is in.
    onWin.GameState = flow::GameStatesEM::OnWin;
    auto& custom = g.Add<VoidEventListenerState>("on shop");
    custom.EventKey = "open shop";
    Invoker(g, "won", "show win");
    Invoker(g, "shop", "show shop");
    ASSERT_TRUE(g.Connect("start", "Output", "idle", "Input").IsOk());
    ASSERT_TRUE(g.Connect("on win", "Output", "won", "Input").IsOk());
    ASSERT_TRUE(g.Connect("on shop", "Output", "shop", "Input").IsOk());
    Heard heard({"idle", "show win", "show shop"});
    g.Initialize();
    g.RunFromStart();
    // From "idle" this moves the machine to "won", the next event moves it to "shop", and the
    // second OnWin moves it back, so "show win" is heard twice.
    framework::EventManager::Invoke(flow::GameStatesEM::OnWin);
    framework::EventManager::Invoke("open shop");
    framework::EventManager::Invoke(flow::GameStatesEM::OnWin);
    EXPECT_EQ(heard.keys, (std::vector<std::string>{"idle", "show win", "show shop", "show win"}));
    EXPECT_EQ(g.CurrentState, g.FindNode("won"));
    g.Dispose();
    framework::EventManager::Invoke(flow::GameStatesEM::OnWin);
    EXPECT_EQ(heard.keys.size(), 4u);  // no subscription left
    EXPECT_EQ(g.CurrentState, nullptr);
}

TEST(StateMachineGraph, AuthoringFaultsAreLoggedAndTheMachineStays) {
    squad_test::TestEngine engine;
    platform::LogCapture log;
    {
        PopupsGraph g;  // no start node
        Invoker(g, "x", "x");
        g.Initialize();
        g.RunFromStart();
        EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "start node not found in the graph"));
        EXPECT_EQ(g.CurrentState, nullptr);
    }
    {
        // A start node whose output leads nowhere: the machine stops with a clear line.
        PopupsGraph g;
        g.Add<StartupSceneNode>("start");
        g.Initialize();
        g.RunFromStart();
        EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "output \"Output\" of node \"start\" leads to no state"));
        EXPECT_EQ(g.CurrentState, nullptr);
    }
}

TEST(StateMachineGraph, ASynchronousLoopStopsWithAClearLine) {
    squad_test::TestEngine engine;
    platform::LogCapture log;
    // A listener whose chain publishes its own event.
    PopupsGraph g;
    g.Add<StartupSceneNode>("start");
    Invoker(g, "ping", "ping");
    auto& listener = g.Add<VoidEventListenerState>("on ping");
    listener.EventKey = "ping";
    ASSERT_TRUE(g.Connect("start", "Output", "ping", "Input").IsOk());
    // Closes the loop: entering "ping" publishes "ping", the listener hears it within that same
    // call and enters "ping" again.
    ASSERT_TRUE(g.Connect("on ping", "Output", "ping", "Input").IsOk());
    g.Initialize();
    g.RunFromStart();
    // The loop is cut with one error in all, not one for every round, and leaves no current state.
    EXPECT_EQ(log.Count(platform::LogLevel::Error), 1u);
    EXPECT_EQ(g.CurrentState, nullptr);
    g.Dispose();
}

TEST(StateMachineGraph, AStateOutsideAStateMachineRefusesItsGraph) {
    struct PlainGraph : platform::NodeGraph {};
    PlainGraph plain;
    // The node can be added to a plain graph; it is asking for its state machine through Graph()
    // that throws.
    auto& start = plain.Add<StartupSceneNode>("start");
    try {
        start.Graph();
        FAIL() << "expected an error";
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), "Cannot use state out of state machine");
    }
}

TEST(StateMachineGraph, NextStatesHasOneSlotPerOutputPort) {
    PopupsGraph g;
    BuildTermsGraph(g);
    // Initialize alone resolves the connections into NextStates, so this test never runs the
    // graph.
    g.Initialize();
    auto* condition = static_cast<State*>(g.FindNode("accepted?"));
    ASSERT_EQ(condition->NextStates.size(), 2u);
    // Slots follow the order of the ports, not of the Connect calls: BuildTermsGraph wires "False"
    // first, yet "True" holds slot 0.
    EXPECT_EQ(condition->NextStates[0], g.FindNode("play"));   // "True"
    EXPECT_EQ(condition->NextStates[1], g.FindNode("terms"));  // "False"
}

}  // namespace

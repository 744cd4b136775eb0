/*
 * Tests the state machine at three levels: the bare StateMachine over plain state pointers, the
 * scene component whose states are child nodes, and a machine built from JSON. The scene fixture
 * makes a node "Hints" with three inactive children whose enter and exit events append to one
 * shared list, so tests can compare the exact order of calls. ChangeState, Next, Previous and Exit
 * act at once, while transitions between scene states are evaluated when the engine steps a frame.
 * Many tests clear the event list after their setup so that it holds only what the checked call
 * adds.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/statemachine/State.h"
#include "framework/statemachine/StateBehavior.h"
#include "framework/statemachine/StateMachine.h"
#include "framework/statemachine/StateMachineComponent.h"
#include "helpers/TestEngine.h"
#include "platform/content/Template.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/reflect/TypeRegistry.h"

namespace statemachine_test {

// A condition whose answer a test sets (and content can name).
class FlagCondition final : public framework::IStateTransitionCondition {
public:
    // Starts unmet, so a transition holding a fresh condition is blocked until a test or content
    // sets it.
    bool met = false;
    bool IsMet() override { return met; }
    void VisitFields(platform::FieldVisitor& v) override { v.Field("met", met); }
};
// Registration is what lets JSON create this condition from "$type": "FlagCondition", as the
// content test at the end does.
SQUAD_REGISTER_POLYMORPHIC(framework::IStateTransitionCondition, FlagCondition);

namespace {

using framework::StateBehavior;
using framework::StateMachineComponent;
using framework::StateTransition;
using platform::LogCapture;
using platform::SceneNode;

// Records enters and exits of plain states.
class Recorded final : public framework::StateBase {
public:
    // The log is kept by reference, so the vector must outlive the state; tests declare it first.
    Recorded(std::string name, std::vector<std::string>& log) : name_(std::move(name)), log_(log) {}
    // Null means "stay"; any other value is handed to the machine on each tick.
    framework::IState* next = nullptr;
    framework::IState* ProcessTransitions() override { return next; }
    void Enter() override { log_.push_back("enter " + name_); }
    void Exit() override { log_.push_back("exit " + name_); }

private:
    std::string name_;
    std::vector<std::string>& log_;
};

TEST(StateMachineCore, ChangesExitThenEnterAndTicksFollowTheCurrentState) {
    std::vector<std::string> log;
    Recorded a("a", log), b("b", log);
    // Construction already enters the initial state, before any Tick.
    framework::StateMachine machine(&a);
    EXPECT_EQ(log, std::vector<std::string>{"enter a"});

    machine.Tick();  // a wants to stay
    // The argument is an output: it is preset to b to show that NeedTransition overwrites it with
    // null when the state wants to stay.
    framework::IState* next = &b;
    EXPECT_FALSE(machine.NeedTransition(next));
    EXPECT_EQ(next, nullptr);

    a.next = &b;
    machine.Tick();
    EXPECT_EQ(machine.CurrentState(), &b);
    // Changing to null exits b and enters nothing, leaving the machine without a state.
    machine.ChangeState(nullptr);
    EXPECT_EQ(log, (std::vector<std::string>{"enter a", "exit a", "enter b", "exit b"}));
    EXPECT_EQ(machine.CurrentState(), nullptr);

    // A machine may start without a state; Tick then has nobody to ask and must do nothing.
    framework::StateMachine empty(nullptr);
    empty.Tick();
    EXPECT_EQ(empty.CurrentState(), nullptr);
}

// A machine node "Hints" with the state children "First", "Second", "Third".
class SceneMachineTest : public ::testing::Test {
protected:
    SceneMachineTest() {
        engine.Get().SetActiveScene(engine.Get().CreateScene("Game"));
        root = SceneNode::Create("Hints");
        machine = root->AddComponent<StateMachineComponent>();
        // The refusal and entry messages are logged only in verbose mode, and several tests read
        // them.
        machine->SetVerbose(true);
        for (const char* name : {"First", "Second", "Third"}) {
            SceneNode* child = SceneNode::Create(name, root);
            // The children start inactive, so an active one later shows that the machine switched
            // it on.
            child->SetActive(false);
            StateBehavior* state = child->AddComponent<StateBehavior>();
            // Capturing name by value copies a pointer to a string literal, which stays valid
            // after the loop ends.
            state->OnEnter().AddListener([this, name] { events.push_back(std::string("enter ") + name); });
            state->OnExit().AddListener([this, name] { events.push_back(std::string("exit ") + name); });
            states.push_back(state);
        }
    }

    StateBehavior* Current() const { return machine->CurrentState(); }
    bool Active(size_t i) const { return states[i]->Node().ActiveSelf(); }

    // Declared first, so the engine exists before the log capture and before the constructor body
    // builds nodes in it.
    squad_test::TestEngine engine;
    LogCapture log;
    SceneNode* root = nullptr;
    StateMachineComponent* machine = nullptr;
    std::vector<StateBehavior*> states;
    std::vector<std::string> events;
};

TEST_F(SceneMachineTest, EnteringAStateActivatesItsNodeAndLogsTheEntry) {
    // Indices count children from zero, so 1 is "Second"; the return value is the state that was
    // entered.
    EXPECT_EQ(machine->ChangeState(1), states[1]);
    EXPECT_EQ(Current(), states[1]);
    EXPECT_TRUE(Active(1));
    EXPECT_TRUE(log.Contains(platform::LogLevel::Info, "(+) Hints ENTERED state Second"));
    EXPECT_EQ(log.Entries().back().context, "Hints") << "tagged with the machine's node";

    EXPECT_EQ(machine->ChangeState(std::string("Third")), states[2]);
    EXPECT_FALSE(Active(1));
    EXPECT_TRUE(Active(2));
    EXPECT_EQ(events, (std::vector<std::string>{"enter Second", "exit Second", "enter Third"}));

    // Exit does three things: it logs, deactivates the node and clears the current state.
    machine->Exit();
    EXPECT_TRUE(log.Contains("(-) Hints EXITED state: Third"));
    EXPECT_EQ(Current(), nullptr);
    EXPECT_FALSE(Active(2));
    machine->Exit();  // nothing to leave
    // The four events are enter and exit of Second, then enter and exit of Third; the second Exit
    // adds none.
    EXPECT_EQ(events.size(), 4u);
}

// One StartMachine call enters, exits and enters the starting state again, even though reentry is
// not enabled here. Listeners on a starting state therefore run twice.
TEST_F(SceneMachineTest, StartMachineEntersTheStartingStateTwice) {
    machine->SetStartingState(states[0]);
    machine->StartMachine();
    EXPECT_EQ(Current(), states[0]);
    EXPECT_EQ(events, (std::vector<std::string>{"enter First", "exit First", "enter First"}));
    EXPECT_TRUE(machine->AtFirst);
    EXPECT_FALSE(machine->AtLast);
}

TEST_F(SceneMachineTest, ReentryIsRefusedUnlessAllowed) {
    machine->ChangeState(0);
    events.clear();
    // A null result means that the change was refused, not that the machine has no state: First
    // stays current.
    EXPECT_EQ(machine->ChangeState(0), nullptr);
    EXPECT_TRUE(log.Contains("State change ignored. State machine Hints already in First state."));
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(Current(), states[0]);

    machine->SetAllowReentry(true);
    // An allowed reentry is a full change, with the exit running before the enter on the same
    // state.
    EXPECT_EQ(machine->ChangeState(0), states[0]);
    EXPECT_EQ(events, (std::vector<std::string>{"exit First", "enter First"}));
}

TEST_F(SceneMachineTest, RefusedChangesLogTheirReasonAndKeepTheState) {
    SceneNode* stranger = SceneNode::Create("Stranger");
    StateBehavior* outside = stranger->AddComponent<StateBehavior>();
    // "Deep" sits below Second, so it is a grandchild of Hints; it shows that lookup by name
    // covers direct children only.
    SceneNode::Create("Deep", &states[1]->Node())->AddComponent<StateBehavior>();
    machine->ChangeState(1);

    struct Case {
        const char* what;
        std::function<StateBehavior*()> change;
        std::string message;
    };
    // Both ends of the range share this message: with three children the valid indices are 0 to 2,
    // so 3 and -1 are refused alike.
    const std::string pastLast =
        "Index is greater than the amount of states in the StateMachine Hints please verify the index you are trying to change to.";
    // The first case drops the call's result and returns null itself, so it is judged by its log
    // message and the kept state.
    const std::vector<Case> cases = {
        {"a state that is not a child", [&] { machine->ChangeState(outside); return nullptr; },
         "State Stranger is not a child of Hints StateMachine state change canceled."},
        {"an index past the last child", [&] { return machine->ChangeState(3); }, pastLast},
        {"a negative index", [&] { return machine->ChangeState(-1); }, pastLast},
        {"a name no child has", [&] { return machine->ChangeState(std::string("Fourth")); },
         "Hints does not contain a state by the name of Fourth please verify the name of the state you are trying to reach."},
        {"a grandchild's name", [&] { return machine->ChangeState(std::string("Deep")); },
         "Hints does not contain a state by the name of Deep please verify the name of the state you are trying to reach."},
    };
    for (const Case& c : cases) {
        // Two cases expect the same text, so without clearing, the message for index 3 would also
        // satisfy the case for -1.
        log.Clear();
        EXPECT_EQ(c.change(), nullptr) << c.what;
        EXPECT_TRUE(log.Contains(platform::LogLevel::Info, c.message)) << c.what;
        EXPECT_EQ(Current(), states[1]) << c.what;
        EXPECT_TRUE(Active(1)) << c.what;
    }

    machine->SetVerbose(false);
    log.Clear();
    EXPECT_EQ(machine->ChangeState(7), nullptr);
    EXPECT_EQ(log.Entries().size(), 0u) << "quiet unless verbose";
}

// The bool argument decides what happens at an end of the list: false stays in the end state, true
// exits the machine and returns null.
TEST_F(SceneMachineTest, NextAndPreviousWalkTheChildrenAndStopOrExitAtBothEnds) {
    EXPECT_EQ(machine->Previous(false), states[0]) << "no current state: the first child";
    EXPECT_EQ(machine->Next(false), states[1]);
    EXPECT_TRUE(machine->AtFirst) << "moving on leaves the flag as it was";
    EXPECT_EQ(machine->Next(false), states[2]);
    EXPECT_TRUE(machine->AtLast);

    events.clear();
    EXPECT_EQ(machine->Next(false), states[2]) << "the last state stays";
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(machine->Next(true), nullptr);
    EXPECT_EQ(Current(), nullptr);
    // Exiting clears only the flag of the end being left. AtFirst was set on entering First at the
    // start of this test and nothing has reset it since, so it is still true here.
    EXPECT_FALSE(machine->AtLast) << "exited while in the last state";
    EXPECT_TRUE(machine->AtFirst);

    EXPECT_EQ(machine->Next(false), states[0]) << "no current state: the first child";
    EXPECT_EQ(machine->Previous(false), states[0]) << "the first state stays";
    EXPECT_EQ(machine->Previous(true), nullptr);
    EXPECT_FALSE(machine->AtFirst);
    EXPECT_FALSE(Active(0));

    // After an exit the walk starts over at the first child, whichever end it left from.
    EXPECT_EQ(machine->Next(false), states[0]);
    EXPECT_EQ(machine->Next(false), states[1]);
    EXPECT_EQ(machine->Previous(false), states[0]);
}

TEST_F(SceneMachineTest, TheFirstTransitionWhoseConditionsHoldWinsOnTheNextFrame) {
    // Builds one transition with a condition per bool; an empty list makes it unconditional. Order
    // of calls matters, because transitions are tried in the order they were added.
    auto addTransition = [](StateBehavior* from, StateBehavior* to, std::vector<bool> conditions) {
        StateTransition transition;
        transition.NextState = to;
        for (bool met : conditions) {
            auto condition = std::make_unique<FlagCondition>();
            condition->met = met;
            transition.Conditions().push_back(std::move(condition));
        }
        from->Transitions().push_back(std::move(transition));
    };
    addTransition(states[0], states[1], {true, false});  // one condition fails
    // This one wins: the first transition to Second has a failing condition, and the unconditional
    // one to Second comes later. Landing in Third therefore proves both the all-conditions rule
    // and the order.
    addTransition(states[0], states[2], {true, true});
    addTransition(states[0], states[1], {});
    machine->SetStartingState(states[0]);
    machine->StartMachine();
    events.clear();

    engine.Get().Step(0.02f);
    EXPECT_EQ(Current(), states[2]);
    EXPECT_EQ(events, (std::vector<std::string>{"exit First", "enter Third"}));
    // A change made by a transition updates the end flags just as Next does.
    EXPECT_TRUE(machine->AtLast);

    // Third has no transition: it stays.
    engine.Get().Step(0.02f);
    EXPECT_EQ(Current(), states[2]);

    // A transition without conditions is always taken, with no guard: even into the state itself.
    addTransition(states[2], states[1], {false});
    engine.Get().Step(0.02f);
    EXPECT_EQ(Current(), states[2]) << "no transition holds";
    // Added behind the failing transition to the same state, which is passed over before this one
    // is taken.
    addTransition(states[2], states[1], {});
    engine.Get().Step(0.02f);
    EXPECT_EQ(Current(), states[1]);
}

TEST_F(SceneMachineTest, WithoutStartMachineTheFirstFrameEntersTheStartingStateWithoutMakingItCurrent) {
    machine->SetStartingState(states[1]);
    engine.Get().Step(0.02f);
    EXPECT_TRUE(Active(1));
    // One entry only, unlike the two that StartMachine causes.
    EXPECT_EQ(events, std::vector<std::string>{"enter Second"});
    EXPECT_EQ(Current(), nullptr);
    EXPECT_EQ(machine->Next(false), states[0]);
    // The component reports no current state, so Next picks the first child, yet Second is still
    // exited first: the inner machine did hold it.
    EXPECT_EQ(events, (std::vector<std::string>{"enter Second", "exit Second", "enter First"}));
}

TEST_F(SceneMachineTest, ExitLeavesTheInnerMachineInItsStateSoTheNextChangeExitsItAgain) {
    machine->ChangeState(0);
    machine->Exit();
    // Drops the first "exit First", so the one expected below is a second exit for a single entry.
    events.clear();
    machine->ChangeState(2);
    EXPECT_EQ(events, (std::vector<std::string>{"exit First", "enter Third"}));
}

TEST_F(SceneMachineTest, ADestroyedStateIsNoLongerCurrent) {
    machine->ChangeState(1);
    states[1]->Node().Destroy();
    // The check follows a full frame after Destroy. From here states[1] must not be dereferenced,
    // which is why only state 0 is examined below.
    engine.Get().Step(0.02f);
    EXPECT_EQ(Current(), nullptr);
    EXPECT_EQ(machine->Next(false), states[0]);
    EXPECT_TRUE(Active(0));
}

TEST(SceneMachineContent, AnAuthoredMachineStartsWithItsStatesInactiveAndEntersTheStartingState) {
    squad_test::TestEngine engine;
    engine.Get().SetActiveScene(engine.Get().CreateScene("Game"));
    // References take the form "Node:Component" and may name children that appear later in the
    // same JSON. Unlike the fixture, this content also carries a StateMachineInitialization
    // component, and the test never calls StartMachine.
    auto tpl = platform::Template::FromJson(R"({"name": "Hints", "components": [
        {"type": "StateMachineComponent", "_startingState": "One:StateBehavior", "_verbose": true},
        {"type": "StateMachineInitialization"}],
      "children": [
        {"name": "One", "components": [{"type": "StateBehavior", "_transitions": [
            {"NextState": "Two:StateBehavior", "_conditions": [{"$type": "FlagCondition", "met": false}]}]}]},
        {"name": "Two", "components": [{"type": "StateBehavior"}]}]})",
                                            "Levels/Hints");
    LogCapture log;
    SceneNode* node = platform::Instantiate(*tpl);
    auto* machine = node->GetComponent<StateMachineComponent>();
    ASSERT_NE(machine, nullptr);
    // Checked before any frame runs: the JSON does not mark the children inactive, yet they are by
    // the time Instantiate returns.
    EXPECT_FALSE(node->GetChild(0)->ActiveSelf());
    EXPECT_FALSE(node->GetChild(1)->ActiveSelf());
    // One frame is enough to enter "One" and make it current; its only transition has met set to
    // false, so "Two" is not reached.
    engine.Get().Step(0.02f);
    ASSERT_NE(machine->CurrentState(), nullptr);
    EXPECT_EQ(machine->CurrentState()->Node().Name(), "One");
    EXPECT_TRUE(node->GetChild(0)->ActiveSelf());
    EXPECT_FALSE(node->GetChild(1)->ActiveSelf()) << "the transition's condition does not hold";
    EXPECT_TRUE(log.Contains("(+) Hints ENTERED state One"));
    EXPECT_TRUE(machine->AtFirst);
}

}  // namespace
}  // namespace statemachine_test

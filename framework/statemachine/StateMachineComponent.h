#pragma once
// A scene state machine: its states are the StateBehavior components on the direct children of
// its node, child order being state order. Entering a state activates its node and exiting
// deactivates it (StateBehavior). The machine follows transitions every frame and can be driven
// forwards, backwards, by child index or by child name.
//
// Change requests are guarded: a change to the current state without `_allowReentry`, to a state
// that is not a direct child, to an index past the last child or to a name no child has is
// refused and returns null; with `_verbose` each refusal, entry and exit is an ordinary log line
// tagged with the machine's node. Transitions followed every frame bypass these checks.
//
// The inner machine is made on first use with the starting state, which enters that state then:
// so StartMachine enters the starting state, exits it and enters it again. `AtFirst` / `AtLast`
// become true when the first / last child is entered and false only when the machine is exited
// while in that state. Exit() leaves no current state, while the inner machine keeps its own: the
// next change exits that state once more.
#include <memory>
#include <string>

#include "framework/statemachine/StateBehavior.h"
#include "framework/statemachine/StateContracts.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/reflect/FieldVisitor.h"

namespace framework {

class StateMachineComponent : public platform::Component {
public:
    bool AtFirst = false;
    bool AtLast = false;

    StateBehavior* CurrentState() const { return _currentState.Get(); }

    // Changes to the starting state (guarded), when one is set.
    void StartMachine();
    // The next child state; with no current state the first. On the last child: Exit() and null
    // when `exitIfLast`, else the current state, unchanged.
    StateBehavior* Next(bool exitIfLast);
    // The previous child state; with no current state the first. On the first child: Exit() and
    // null when `exitIfFirst`, else the current state, unchanged.
    StateBehavior* Previous(bool exitIfFirst);
    // Leaves the current state; nothing when there is none.
    void Exit();
    void ChangeState(StateBehavior* state);
    // The state on the child at `childIndex`; null (and a log line) when there is no such child
    // or it holds no StateBehavior.
    StateBehavior* ChangeState(int childIndex);
    // The state on the child named `state`; null (and a log line) when no child has that name.
    StateBehavior* ChangeState(const std::string& state);

    // Settings, for code that builds a machine.
    void SetStartingState(StateBehavior* state) { _startingState = state; }
    void SetAllowReentry(bool allow) { _allowReentry = allow; }
    void SetVerbose(bool verbose) { _verbose = verbose; }

    void Update() override;
    void VisitFields(platform::FieldVisitor& v) override;

private:
    IStateMachine& Machine();
    StateBehavior* GuardedChange(StateBehavior* state);
    void Enter(StateBehavior& state);
    bool IsFirstChild(const StateBehavior& state) const;
    bool IsLastChild(const StateBehavior& state) const;
    int ChildIndexOf(const StateBehavior& state) const;
    void Say(const std::string& text) const;

    platform::Ref<StateBehavior> _startingState;
    platform::Ref<StateBehavior> _currentState;
    bool _allowReentry = false;
    bool _verbose = false;
    std::unique_ptr<IStateMachine> _stateMachine;
};

// Readies a scene machine: on creation deactivates every direct child of its node (the states
// start inactive), and when first started starts the machine on the same node.
class StateMachineInitialization : public platform::Component {
public:
    void Awake() override;
    void Start() override;

private:
    platform::Ref<StateMachineComponent> _stateMachine;
};

}  // namespace framework

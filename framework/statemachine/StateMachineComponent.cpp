/*
 * Runs a state machine whose states sit on the child nodes. Requests by index, name, step or
 * StartMachine pass through GuardedChange and then Enter, while Update takes the transitions a
 * state asks for and skips the guard. Two records of the current state run side by side:
 * _currentState, which the guard and the stepping read, and the inner machine's own, which
 * supplies transitions and runs the exit and enter of a change. The initialization component
 * switches the children off in Awake and starts the machine in Start.
 */
#include "framework/statemachine/StateMachineComponent.h"

#include "framework/statemachine/StateMachine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneNode.h"
#include "platform/reflect/Operations.h"
#include "platform/reflect/TypeRegistry.h"

namespace framework {

IStateMachine& StateMachineComponent::Machine() {
    // The inner machine reads _startingState once, here. A starting state set later does not reach
    // it, though StartMachine still uses the new one.
    if (!_stateMachine) _stateMachine = std::make_unique<StateMachine>(_startingState.Get());
    return *_stateMachine;
}

void StateMachineComponent::Update() {
    IState* next = nullptr;
    if (!Machine().NeedTransition(next)) return;
    // A StateBehavior goes through Enter so that _currentState and the two flags follow the
    // change. Another kind of IState does not fit in _currentState and is handed to the inner
    // machine alone.
    if (auto* state = dynamic_cast<StateBehavior*>(next)) Enter(*state);
    else Machine().ChangeState(next);
}

void StateMachineComponent::StartMachine() {
    if (StateBehavior* starting = _startingState.Get()) GuardedChange(starting);
}

StateBehavior* StateMachineComponent::GuardedChange(StateBehavior* state) {
    if (!state) return nullptr;
    StateBehavior* current = _currentState.Get();
    if (current && !_allowReentry && state == current) {
        Say("State change ignored. State machine " + Node().Name() + " already in " + state->Node().Name() + " state.");
        return nullptr;
    }
    // First, last and the index steps are worked out on this node's own child list. A deeper
    // descendant has a sibling index under another parent, so stepping on from it would land on an
    // unrelated child.
    if (state->Node().Parent() != &Node()) {
        Say("State " + state->Node().Name() + " is not a child of " + Node().Name() +
            " StateMachine state change canceled.");
        return nullptr;
    }
    Enter(*state);
    return state;
}

void StateMachineComponent::Enter(StateBehavior& state) {
    // Set before the inner machine runs the change, so code called from the new state's Enter, and
    // from the old state's Exit, already gets the new state from CurrentState().
    _currentState = &state;
    // Two separate tests, since a single child is both first and last and sets both flags.
    if (IsFirstChild(state)) AtFirst = true;
    if (IsLastChild(state)) AtLast = true;
    Machine().ChangeState(&state);
    Say("(+) " + Node().Name() + " ENTERED state " + state.Node().Name());
}

void StateMachineComponent::Exit() {
    StateBehavior* current = _currentState.Get();
    if (!current) return;
    Say("(-) " + Node().Name() + " EXITED state: " + current->Node().Name());
    // The flags are cleared before the state's Exit and the reference after it, so code called
    // from that Exit still finds the state through CurrentState() but no longer sees its flag.
    if (IsFirstChild(*current)) AtFirst = false;
    if (IsLastChild(*current)) AtLast = false;
    current->Exit();
    _currentState.Reset();
}

StateBehavior* StateMachineComponent::Next(bool exitIfLast) {
    StateBehavior* current = _currentState.Get();
    if (!current) return ChangeState(0);
    // With three children and the second one current, this asks for index 2. If that child holds
    // no state the result is null and the current state stays: the step does not look further
    // along.
    if (!IsLastChild(*current)) return ChangeState(ChildIndexOf(*current) + 1);
    if (exitIfLast) {
        Exit();
        return nullptr;
    }
    return current;
}

StateBehavior* StateMachineComponent::Previous(bool exitIfFirst) {
    StateBehavior* current = _currentState.Get();
    if (!current) return ChangeState(0);
    // The first child is caught here, so the subtraction starts from index 1 or more and does not
    // ask for -1.
    if (!IsFirstChild(*current)) return ChangeState(ChildIndexOf(*current) - 1);
    if (exitIfFirst) {
        Exit();
        return nullptr;
    }
    return current;
}

void StateMachineComponent::ChangeState(StateBehavior* state) { GuardedChange(state); }

StateBehavior* StateMachineComponent::ChangeState(int childIndex) {
    const int count = static_cast<int>(Node().ChildCount());
    // Compared as signed numbers, so that a negative index is refused before the cast to size_t
    // would turn it into a huge one. Without children index 0 is refused too, as 0 >= 0.
    if (childIndex < 0 || childIndex >= count) {
        Say("Index is greater than the amount of states in the StateMachine " + Node().Name() +
            " please verify the index you are trying to change to.");
        return nullptr;
    }
    platform::SceneNode* child = Node().GetChild(static_cast<size_t>(childIndex));
    StateBehavior* state = child->GetComponent<StateBehavior>();
    if (!state) {
        Say("Child " + child->Name() + " of " + Node().Name() + " holds no state, StateMachine state change canceled.");
        return nullptr;
    }
    return GuardedChange(state);
}

StateBehavior* StateMachineComponent::ChangeState(const std::string& state) {
    for (size_t i = 0; i < Node().ChildCount(); ++i) {
        platform::SceneNode* child = Node().GetChild(i);
        // A child already marked for destruction may still be in the list; passing over it lets a
        // live sibling of the same name be found. The first live match decides, even when it turns
        // out to hold no state.
        if (child->IsDestroyRequested() || child->Name() != state) continue;
        StateBehavior* behavior = child->GetComponent<StateBehavior>();
        if (!behavior) {
            Say("Child " + child->Name() + " of " + Node().Name() + " holds no state, StateMachine state change canceled.");
            return nullptr;
        }
        return GuardedChange(behavior);
    }
    Say(Node().Name() + " does not contain a state by the name of " + state +
        " please verify the name of the state you are trying to reach.");
    return nullptr;
}

bool StateMachineComponent::IsFirstChild(const StateBehavior& state) const {
    return Node().ChildCount() > 0 && Node().GetChild(0) == &state.Node();
}

bool StateMachineComponent::IsLastChild(const StateBehavior& state) const {
    const size_t count = Node().ChildCount();
    // The count is tested first because count - 1 on an empty list would wrap around to the
    // largest size_t.
    return count > 0 && Node().GetChild(count - 1) == &state.Node();
}

int StateMachineComponent::ChildIndexOf(const StateBehavior& state) const { return state.Node().SiblingIndex(); }

void StateMachineComponent::Say(const std::string& text) const {
    if (_verbose) platform::Log::Info(text, &Node());
}

void StateMachineComponent::VisitFields(platform::FieldVisitor& v) {
    v.Field("_startingState", _startingState);
    v.Field("_allowReentry", _allowReentry);
    v.Field("_verbose", _verbose);
}

void StateMachineInitialization::Awake() {
    _stateMachine = GetComponent<StateMachineComponent>();
    // Done in Awake, ahead of the change made in Start: the other way round, this loop would
    // switch off the node that entering the starting state had just activated.
    for (size_t i = 0; i < Node().ChildCount(); ++i) Node().GetChild(i)->SetActive(false);
}

void StateMachineInitialization::Start() {
    if (StateMachineComponent* machine = _stateMachine.Get()) machine->StartMachine();
}

SQUAD_REGISTER_COMPONENT(StateMachineComponent);
SQUAD_REGISTER_COMPONENT(StateMachineInitialization);
SQUAD_REGISTER_OPERATION(StateMachineComponent, "StartMachine", &StateMachineComponent::StartMachine);
SQUAD_REGISTER_OPERATION(StateMachineComponent, "Exit", &StateMachineComponent::Exit);
SQUAD_REGISTER_OPERATION(StateMachineComponent, "Next", &StateMachineComponent::Next);
SQUAD_REGISTER_OPERATION(StateMachineComponent, "Previous", &StateMachineComponent::Previous);
// ChangeState is overloaded, so its bare name has no single type; the cast picks the overload to
// register, here and for the name version below.
SQUAD_REGISTER_OPERATION(StateMachineComponent, "ChangeStateByIndex",
                         static_cast<StateBehavior* (StateMachineComponent::*)(int)>(&StateMachineComponent::ChangeState));
SQUAD_REGISTER_OPERATION(StateMachineComponent, "ChangeStateByName",
                         static_cast<StateBehavior* (StateMachineComponent::*)(const std::string&)>(
                             &StateMachineComponent::ChangeState));

}  // namespace framework

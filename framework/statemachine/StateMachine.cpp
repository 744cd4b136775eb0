/*
 * Holds one current state and swaps it in a fixed order: exit the old one, store the new one,
 * enter it. A tick asks the current state for a successor and swaps when it names one.
 */
#include "framework/statemachine/StateMachine.h"

namespace framework {

StateMachine::StateMachine(IState* startingState) { ChangeState(startingState); }

IState* StateMachine::CurrentState() const {
    if (_heldByHandle && !_currentObject.GetEvenIfDestroyed()) return nullptr;  // its scene object is freed
    return _currentState;
}

void StateMachine::ChangeState(IState* state) {
    if (IState* current = CurrentState()) current->Exit();
    _currentState = state;
    auto* object = dynamic_cast<platform::Object*>(state);
    _currentObject = object;
    // Tells a freed scene object from a state that is no scene object: both leave the handle
    // empty.
    _heldByHandle = object != nullptr;
    if (state) state->Enter();
}

bool StateMachine::NeedTransition(IState*& nextState) {
    IState* current = CurrentState();
    nextState = current ? current->ProcessTransitions() : nullptr;
    return nextState != nullptr;
}

void StateMachine::Tick() {
    IState* next = nullptr;
    if (NeedTransition(next)) ChangeState(next);
}

}  // namespace framework

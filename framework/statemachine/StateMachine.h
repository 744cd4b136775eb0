#pragma once
// The core machine: holds a current state, changes it with exit-then-enter and, on every tick,
// follows the current state's transitions. A state that is a scene object (a StateBehavior) is
// held through a handle: once it is destroyed the machine has no current state.
#include "framework/statemachine/StateContracts.h"
#include "platform/core/Object.h"

namespace framework {

class StateMachine final : public IStateMachine {
public:
    // Enters `startingState` (when present) at once.
    explicit StateMachine(IState* startingState);

    // Exits the current state (if any), makes `state` current and enters it (if present).
    void ChangeState(IState* state) override;
    // Changes to the state that NeedTransition gives, if any.
    void Tick() override;
    bool NeedTransition(IState*& nextState) override;

    // The current state, or null.
    IState* CurrentState() const;

private:
    IState* _currentState = nullptr;
    platform::Ref<platform::Object> _currentObject;  // the current state when it is a scene object
    bool _heldByHandle = false;
};

}  // namespace framework

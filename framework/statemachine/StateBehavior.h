#pragma once
// A state of a scene machine (StateMachineComponent): a component on a direct child of the
// machine's node. Entering activates the state's node, then runs its `_onEnter` responses;
// exiting deactivates the node, then runs `_onExit`. Transitions as in State.
#include <vector>

#include "framework/statemachine/State.h"
#include "framework/statemachine/StateContracts.h"
#include "platform/core/Component.h"
#include "platform/reflect/CallbackList.h"
#include "platform/reflect/FieldVisitor.h"

namespace framework {

class StateBehaviorBase : public platform::Component, public IState {
protected:
    StateBehaviorBase() = default;
};

class StateBehavior : public StateBehaviorBase {
public:
    IState* ProcessTransitions() override { return FirstTransitionTarget(_transitions); }
    void Enter() override;
    void Exit() override;

    std::vector<StateTransition>& Transitions() { return _transitions; }
    platform::CallbackList& OnEnter() { return _onEnter; }
    platform::CallbackList& OnExit() { return _onExit; }

    void VisitFields(platform::FieldVisitor& v) override;

private:
    std::vector<StateTransition> _transitions;
    platform::CallbackList _onEnter;
    platform::CallbackList _onExit;
};

}  // namespace framework

#pragma once
// States of the core machine: StateBase, the plain State with editor-configured responses, and
// the transitions that lead from a state to a scene state (StateBehavior).
#include <memory>
#include <vector>

#include "framework/statemachine/StateContracts.h"
#include "platform/core/Object.h"
#include "platform/reflect/CallbackList.h"
#include "platform/reflect/FieldVisitor.h"

namespace framework {

class StateBehavior;

class StateBase : public IState {
protected:
    StateBase() = default;
};

// A transition to `NextState`, taken when all its conditions are met (always, with none).
class StateTransition {
public:
    platform::Ref<StateBehavior> NextState;

    bool ConditionsMet() const;
    std::vector<std::unique_ptr<IStateTransitionCondition>>& Conditions() { return _conditions; }

    void VisitFields(platform::FieldVisitor& v);

private:
    std::vector<std::unique_ptr<IStateTransitionCondition>> _conditions;
};

// The NextState of the first transition, in list order, whose conditions all hold; null when
// none qualifies (or that transition's state is gone).
IState* FirstTransitionTarget(std::vector<StateTransition>& transitions);

class State : public StateBase {
public:
    IState* ProcessTransitions() override { return FirstTransitionTarget(_transitions); }
    void Enter() override { _onEnter.Invoke(); }
    void Exit() override { _onExit.Invoke(); }

    std::vector<StateTransition>& Transitions() { return _transitions; }
    platform::CallbackList& OnEnter() { return _onEnter; }
    platform::CallbackList& OnExit() { return _onExit; }

    void VisitFields(platform::FieldVisitor& v);

private:
    std::vector<StateTransition> _transitions;
    platform::CallbackList _onEnter;
    platform::CallbackList _onExit;
};

}  // namespace framework

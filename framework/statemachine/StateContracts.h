#pragma once
// The contracts of the state-machine kit: a state, a machine and a transition condition.
#include "platform/reflect/FieldVisitor.h"

namespace framework {

class IState {
public:
    virtual ~IState() = default;
    // The state to hand over to now, or null to stay.
    virtual IState* ProcessTransitions() = 0;
    virtual void Enter() = 0;
    virtual void Exit() = 0;
};

class IStateMachine {
public:
    virtual ~IStateMachine() = default;
    virtual void ChangeState(IState* state) = 0;
    virtual void Tick() = 0;
    // True, with the state in `nextState`, when the current state wants to hand over.
    virtual bool NeedTransition(IState*& nextState) = 0;
};

// A condition of a transition, chosen per transition in content ("$type"). This kit ships no
// condition: whoever builds a machine supplies them (SQUAD_REGISTER_POLYMORPHIC(
// IStateTransitionCondition, MyCondition) makes one available to content).
class IStateTransitionCondition {
public:
    virtual ~IStateTransitionCondition() = default;
    virtual bool IsMet() = 0;
    virtual void VisitFields(platform::FieldVisitor&) {}
};

}  // namespace framework

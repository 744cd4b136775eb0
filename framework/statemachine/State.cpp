/*
 * Picks the next state from an ordered transition list and hands the fields of states and
 * transitions to a visitor.
 */
#include "framework/statemachine/State.h"

#include "framework/statemachine/StateBehavior.h"

namespace framework {

bool StateTransition::ConditionsMet() const {
    // An empty condition slot is skipped and so counts as met.
    for (const auto& condition : _conditions)
        if (condition && !condition->IsMet()) return false;
    return true;
}

void StateTransition::VisitFields(platform::FieldVisitor& v) {
    v.Field("NextState", NextState);
    v.Field("_conditions", _conditions);
}

IState* FirstTransitionTarget(std::vector<StateTransition>& transitions) {
    for (StateTransition& transition : transitions)
        if (transition.ConditionsMet()) return transition.NextState.Get();
    return nullptr;
}

void State::VisitFields(platform::FieldVisitor& v) {
    v.Field("_transitions", _transitions);
    v.Field("_onEnter", _onEnter);
    v.Field("_onExit", _onExit);
}

}  // namespace framework

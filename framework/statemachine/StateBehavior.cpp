/*
 * Switches the state's node before running the responses, so _onEnter responses find it already
 * activated and _onExit responses find it already deactivated.
 */
#include "framework/statemachine/StateBehavior.h"

#include "platform/reflect/TypeRegistry.h"

namespace framework {

void StateBehavior::Enter() {
    Node().SetActive(true);
    _onEnter.Invoke();
}

void StateBehavior::Exit() {
    Node().SetActive(false);
    _onExit.Invoke();
}

void StateBehavior::VisitFields(platform::FieldVisitor& v) {
    v.Field("_transitions", _transitions);
    v.Field("_onEnter", _onEnter);
    v.Field("_onExit", _onExit);
}

SQUAD_REGISTER_COMPONENT(StateBehavior);

}  // namespace framework

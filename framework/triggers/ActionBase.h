#pragma once
// Scene-wired behaviour without code: an action is a component with one operation, Fire(), and
// triggers (Triggers.h) decide when an action fires. Actions compose: several wrap other actions
// (CompositeActions.h). Action fields are per-object settings authored in content, e.g.
//
//     { "type": "DelayedAction", "_delay": 2, "_action": "Trap:SetActiveAction" }
//
// Main thread only.
#include <string>
#include <vector>

#include "platform/core/Component.h"

namespace framework {

class ActionBase : public platform::Component {
public:
    // What the action does. The base only logs "Override ActionBase!".
    virtual void Fire();

    // For content validation (ActionWiring.h): settings that cannot work, each as the field's name
    // and what is wrong with it; and the actions a Fire may fire before it returns (a delay fires
    // later, a once-only action fires at most once, so neither passes a call on at once).
    struct Problem {
        std::string field;
        std::string message;
    };
    virtual void CheckSettings(std::vector<Problem>&) const {}
    virtual std::vector<const ActionBase*> FiresAtOnce() const { return {}; }
};

// Fires `action` when it is set and alive; a destroyed or missing action is skipped.
void FireIfSet(const platform::Ref<ActionBase>& action);

}  // namespace framework

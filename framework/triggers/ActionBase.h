#pragma once
// Scene-wired behaviour without code: an action is a component with one operation, Fire(), and
// triggers (Triggers.h) decide when an action fires. Actions compose: several wrap other actions
// (CompositeActions.h). Action fields are per-object settings authored in content, e.g.
//
//     { "type": "DelayedAction", "_delay": 2, "_action": "Trap:SetActiveAction" }
//
// Main thread only.
#include "platform/core/Component.h"

namespace framework {

class ActionBase : public platform::Component {
public:
    // What the action does. The base only logs "Override ActionBase!".
    virtual void Fire();
};

// Fires `action` when it is set and alive; a destroyed or missing action is skipped.
void FireIfSet(const platform::Ref<ActionBase>& action);

}  // namespace framework

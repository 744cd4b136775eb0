/*
 * Registers three listener components and one sender, plus an operation that wired responses can
 * look up by name.
 */
#include "framework/channels/Listeners.h"

#include "framework/channels/Senders.h"
#include "platform/reflect/Operations.h"
#include "platform/reflect/TypeRegistry.h"

SQUAD_REGISTER_COMPONENT(framework::BoolListener);
SQUAD_REGISTER_COMPONENT(framework::IntListener);
SQUAD_REGISTER_COMPONENT(framework::VoidListener);
SQUAD_REGISTER_COMPONENT(framework::VoidSender);
// The cast selects the no-argument overload, since Send(Void) shares the name.
SQUAD_REGISTER_OPERATION(framework::VoidSender, "Send", static_cast<void (framework::VoidSender::*)()>(&framework::VoidSender::Send));

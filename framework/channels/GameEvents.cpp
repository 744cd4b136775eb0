/*
 * Exposes the `_value` of the bool and int events to content and registers the three event types
 * as data assets.
 */
#include "framework/channels/GameEvents.h"

#include "platform/reflect/FieldVisitor.h"

namespace framework {

void BoolEvent::VisitFields(platform::FieldVisitor& v) { v.Field("_value", _value); }
void IntEvent::VisitFields(platform::FieldVisitor& v) { v.Field("_value", _value); }

}  // namespace framework

SQUAD_DATA_ASSET(framework::VoidEvent);
SQUAD_DATA_ASSET(framework::BoolEvent);
SQUAD_DATA_ASSET(framework::IntEvent);

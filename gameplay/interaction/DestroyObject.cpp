/*
 * Destroys nodes in two ways: at once when Invoke is called, which is registered as a named
 * operation, or by a delayed call that Start schedules once.
 */
#include "gameplay/interaction/DestroyObject.h"

#include "platform/reflect/FieldVisitor.h"
#include "platform/reflect/Operations.h"
#include "platform/reflect/TypeRegistry.h"

namespace gameplay {

void DestroyObject::Invoke() {
    // The own node takes precedence: Target is ignored while DestroySelfObject is true, its
    // default. An unset Target makes the call do nothing.
    if (DestroySelfObject) Node().Destroy();
    else if (platform::SceneNode* target = Target.Get()) target->Destroy();
}

void DestroyObject::VisitFields(platform::FieldVisitor& v) {
    v.Field("DestroySelfObject", DestroySelfObject);
    v.Field("Target", Target);
}

void DestroyObjectOverTime::Start() {
    InvokeAtTime(_time, [this] { Node().Destroy(); });
}

void DestroyObjectOverTime::VisitFields(platform::FieldVisitor& v) { v.Field("_time", _time); }

SQUAD_REGISTER_COMPONENT(DestroyObject);
SQUAD_REGISTER_COMPONENT(DestroyObjectOverTime);
SQUAD_REGISTER_OPERATION(DestroyObject, "Invoke", &DestroyObject::Invoke);

}  // namespace gameplay

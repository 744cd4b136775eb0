/*
 * Sums frame time in Update and destroys the node once the total reaches _delay; a zero delay ends
 * it on the first update.
 */
#include "gameplay/effects/AutoDestroy.h"

#include "platform/core/SceneNode.h"
#include "platform/core/Time.h"
#include "platform/reflect/TypeRegistry.h"

namespace gameplay {

void AutoDestroy::Update() {
    elapsed_ += platform::Time::DeltaTime();
    if (elapsed_ >= _delay) Node().Destroy();
}

void AutoDestroy::VisitFields(platform::FieldVisitor& v) { v.Field("_delay", _delay); }

SQUAD_REGISTER_COMPONENT(AutoDestroy);

}  // namespace gameplay

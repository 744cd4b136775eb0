/*
 * Registers the three root providers with the reflection layer; the global one reads "Root" from
 * content, which may leave it unset.
 */
#include "flow/game/TransformContextProviders.h"

#include "platform/reflect/FieldVisitor.h"
#include "platform/reflect/TypeRegistry.h"

namespace flow {

void GlobalTransformContextProvider::VisitFields(platform::FieldVisitor& v) { v.Field("Root", _root); }

SQUAD_REGISTER_COMPONENT(GlobalTransformContextProvider);
SQUAD_REGISTER_COMPONENT(GlobalTransformContextRouter);
SQUAD_REGISTER_COMPONENT(LocalTransformContextProvider);

}  // namespace flow

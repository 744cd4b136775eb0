/*
 * Enters the header's types in the reflection registry from namespace scope, and ties the
 * operation names "Heal" and "Kill" to the TestHealth methods they run.
 */
#include "helpers/ContentComponents.h"

#include "platform/core/SceneNode.h"
#include "platform/reflect/Operations.h"
#include "platform/reflect/TypeRegistry.h"

namespace testcontent {

SQUAD_REGISTER_COMPONENT(TestHealth);
SQUAD_REGISTER_COMPONENT(Marker);
SQUAD_REGISTER_POLYMORPHIC(IPrice, CoinPrice);
SQUAD_REGISTER_POLYMORPHIC(IPrice, GemPrice);
SQUAD_REGISTER_TYPE(LevelData);
SQUAD_REGISTER_OPERATION(TestHealth, "Heal", &TestHealth::Heal);
SQUAD_REGISTER_OPERATION(TestHealth, "Kill", &TestHealth::Kill);

}  // namespace testcontent

#include "helpers/ContentComponents.h"

#include "platform/core/SceneNode.h"
#include "platform/reflect/Operations.h"
#include "platform/reflect/TypeRegistry.h"

namespace testcontent {

SQUAD_REGISTER_COMPONENT(Health);
SQUAD_REGISTER_COMPONENT(Marker);
SQUAD_REGISTER_POLYMORPHIC(IPrice, CoinPrice);
SQUAD_REGISTER_POLYMORPHIC(IPrice, GemPrice);
SQUAD_REGISTER_TYPE(LevelData);
SQUAD_REGISTER_OPERATION(Health, "Heal", &Health::Heal);
SQUAD_REGISTER_OPERATION(Health, "Kill", &Health::Kill);

}  // namespace testcontent

#pragma once
// Legacy runner level generation, through framework::EventManager.
#include "framework/events/EnumNames.h"

namespace flow {

enum class GenerateEnumEM {
    Generate = 0,   // no payload
    Update = 1,     // no payload
    SetPlayer = 2,  // payload: the generated player (SinglePlayer)
};
SQUAD_ENUM_NAMES(GenerateEnumEM, Generate, Update, SetPlayer)

}  // namespace flow

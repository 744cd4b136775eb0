#pragma once
// Camera shake commands (no payloads), through framework::EventManager.
#include "framework/events/EnumNames.h"

namespace flow {

enum class CameraEM { StopShake = 0, StartShake = 1 };
SQUAD_ENUM_NAMES(CameraEM, StopShake, StartShake)

}  // namespace flow

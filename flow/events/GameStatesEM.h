#pragma once
// Game state notifications (no payloads), through framework::EventManager.
#include "framework/events/EnumNames.h"

namespace flow {

enum class GameStatesEM { Paused = 0, EndGame = 1, StartGame = 2, OnWin = 3, OnFail = 4 };
SQUAD_ENUM_NAMES(GameStatesEM, Paused, EndGame, StartGame, OnWin, OnFail)

}  // namespace flow

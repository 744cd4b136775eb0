#pragma once
// Flow commands, raised and heard through framework::EventManager. Member names are event keys
// and must stay distinct from the names of the other flow enumerations (see FlowEvents.h).
#include "framework/events/EnumNames.h"

namespace flow {

enum class MainEnumEvent {
    NextLevel = 0,       // no payload
    Restart = 1,         // no payload
    Win = 2,             // no payload
    Fail = 3,            // no payload
    Pause = 4,           // no payload
    Clear = 5,           // no payload
    PrepareLevel = 6,    // payload: the level data (LevelDataBase)
    PreparePlayer = 7,   // payload: the level data (LevelDataBase)
    PrepareGame = 8,     // no payload
    GeneratePlayer = 9,  // no payload
    SetFinishPoint = 10, // payload: the finish scene node (may be none)
};
SQUAD_ENUM_NAMES(MainEnumEvent, NextLevel, Restart, Win, Fail, Pause, Clear, PrepareLevel, PreparePlayer,
                 PrepareGame, GeneratePlayer, SetFinishPoint)

}  // namespace flow

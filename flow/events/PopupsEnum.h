#pragma once
// Requests to the game screen to open popups, through framework::EventManager.
#include "framework/events/EnumNames.h"

namespace flow {

enum class PopupsEnum {
    OpenStartGame = 0,  // no payload
    OpenLosePopup = 1,  // no payload
    OpenWinPopup = 2,   // payload: the level reward (CurrencyReward)
};
SQUAD_ENUM_NAMES(PopupsEnum, OpenStartGame, OpenLosePopup, OpenWinPopup)

}  // namespace flow

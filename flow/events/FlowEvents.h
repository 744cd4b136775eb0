#pragma once
// The five flow enumerations. An enum value stands for the text of its member name, so member
// names are distinct across all five: a member added later must keep them distinct, or its
// events would share a channel with the other enumeration's member of the same name.
#include "flow/events/CameraEM.h"
#include "flow/events/GameStatesEM.h"
#include "flow/events/GenerateEnumEM.h"
#include "flow/events/MainEnumEvent.h"
#include "flow/events/PopupsEnum.h"

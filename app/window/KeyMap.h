#pragma once
// SDL key codes as the engine's keys; Key::None for keys the game does not know.
#include <SDL_keycode.h>

#include "platform/input/Key.h"

namespace app::window {

platform::Key KeyFromSdl(SDL_Keycode code);

}  // namespace app::window

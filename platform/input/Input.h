#pragma once
// Static access to the current engine's input (its InputSystem). Everything reads this frame's
// state, sampled at the start of the frame. With no engine or no InputSystem every query reads
// false and the pointer sits at (0, 0).
//
// Positions are screen pixels, y up from the bottom (see platform/camera/Screen.h), the same
// coordinates Camera::ScreenPointToRay takes.
#include <string>

#include "platform/input/InputSystem.h"
#include "platform/input/Key.h"
#include "platform/math/Vector.h"

namespace platform {

class Input {
public:
    // Mouse buttons: 0 = primary (left button or first touch), 1 = secondary, 2 = middle.
    static bool GetMouseButtonDown(int button);  // went down this frame
    static bool GetMouseButtonUp(int button);    // went up this frame
    static bool GetMouseButton(int button);      // held at the end of this frame's events
    static Vec2 MousePosition();

    // The primary pointer, touch style (same state as mouse button 0).
    static bool PointerDown() { return GetMouseButtonDown(0); }
    static bool PointerUp() { return GetMouseButtonUp(0); }
    static bool PointerHeld() { return GetMouseButton(0); }
    static Vec2 PointerPosition() { return MousePosition(); }
    // Whether an object under the pointer took this frame's press for itself (InputSystem::ClaimPress).
    static bool PointerPressClaimed() { return System() && System()->PressClaimed(); }
    static void ClaimPointerPress() {
        if (InputSystem* s = System()) s->ClaimPress();
    }
    static int TouchCount() { return PointerHeld() || PointerDown() ? 1 : 0; }

    static bool GetKeyDown(Key key);
    static bool GetKeyUp(Key key);
    static bool GetKey(Key key);

    // Named virtual buttons ("Fire 1" …); with a system, an unknown name throws
    // std::invalid_argument "Input button \"<name>\" is not set up".
    static bool GetButton(const std::string& name);
    static bool GetButtonDown(const std::string& name);
    static bool GetButtonUp(const std::string& name);

    // The current engine's input system, or nullptr.
    static InputSystem* System();
};

}  // namespace platform

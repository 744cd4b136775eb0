#pragma once
// Where input comes from: real window events or a script. The InputSystem polls the source once
// at the start of every frame and turns the events into this frame's state.
#include <cstdint>
#include <vector>

#include "platform/input/Key.h"
#include "platform/math/Vector.h"

namespace platform {

// Mouse buttons; the primary pointer is button 0 (the left button or the first touch).
inline constexpr int kMouseButtonCount = 3;

struct InputEvent {
    enum class Type { PointerDown, PointerUp, PointerMove, KeyDown, KeyUp };
    Type type = Type::PointerMove;
    Vec2 position{};  // screen pixels (see platform/camera/Screen.h); pointer events only
    int button = 0;   // pointer down and up
    Key key = Key::None;  // key events
};

class IInputSource {
public:
    virtual ~IInputSource() = default;
    // Appends, in order, the events that happened up to and during `frame` (Time::FrameCount)
    // and have not been handed out yet.
    virtual void Poll(int64_t frame, std::vector<InputEvent>& out) = 0;
};

}  // namespace platform

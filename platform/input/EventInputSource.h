#pragma once
// Input from the window: the window runtime calls these methods as its events arrive (on the
// main thread) and the InputSystem collects them at the start of the next frame.
// Positions are window pixels as windowing systems report them (origin top-left, y down); they
// are turned into screen coordinates (y up, see platform/camera/Screen.h) when the event arrives,
// so the window runtime keeps Screen's size equal to the drawable size.
#include <vector>

#include "platform/input/InputSource.h"

namespace platform {

class EventInputSource : public IInputSource {
public:
    void PointerDown(float x, float y, int button = 0);
    void PointerUp(float x, float y, int button = 0);
    void PointerMove(float x, float y);
    void KeyDown(Key key);
    void KeyUp(Key key);

    void Poll(int64_t frame, std::vector<InputEvent>& out) override;

private:
    std::vector<InputEvent> pending_;
};

}  // namespace platform

#pragma once
// Input from the window: the window runtime calls these methods as its events arrive (on the
// main thread) and the InputSystem collects them at the start of the next frame. Positions are
// screen pixels with y up from the bottom (convert window positions with Screen::FromWindow).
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

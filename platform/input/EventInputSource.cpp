/*
 * Queues window events in pending_ as they arrive and hands the whole batch over, in arrival
 * order, at the next Poll. Poll ignores the frame number, since whatever has arrived is due.
 */
#include "platform/input/EventInputSource.h"

#include "platform/camera/Screen.h"

namespace platform {

using Type = InputEvent::Type;

void EventInputSource::PointerDown(float x, float y, int button) {
    pending_.push_back({Type::PointerDown, Screen::FromWindow({x, y}), button, Key::None});
}
void EventInputSource::PointerUp(float x, float y, int button) {
    pending_.push_back({Type::PointerUp, Screen::FromWindow({x, y}), button, Key::None});
}
void EventInputSource::PointerMove(float x, float y) {
    pending_.push_back({Type::PointerMove, Screen::FromWindow({x, y}), 0, Key::None});
}
void EventInputSource::KeyDown(Key key) { pending_.push_back({Type::KeyDown, {}, 0, key}); }
void EventInputSource::KeyUp(Key key) { pending_.push_back({Type::KeyUp, {}, 0, key}); }

void EventInputSource::Poll(int64_t, std::vector<InputEvent>& out) {
    out.insert(out.end(), pending_.begin(), pending_.end());
    // Cleared after the copy, so an event is delivered once and the next frame starts empty.
    pending_.clear();
}

}  // namespace platform

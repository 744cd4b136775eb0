#include "platform/ui/UiSystem.h"

#include "platform/input/Input.h"
#include "platform/ui/UiInput.h"

namespace platform {

void UiSystem::OnPhase(FramePhase phase) {
    if (phase != FramePhase::PreUpdate) return;
    const Vec2 position = Input::PointerPosition();
    const bool moved = position != lastPosition_;
    lastPosition_ = position;
    // Hover is looked at when the pointer does something (moves, presses, releases): a hit test
    // walks every canvas, too much for every frame of a still pointer. Hover first, so a press
    // at a new place reaches an element that has heard enter.
    if (moved || Input::PointerDown() || Input::PointerUp()) UiInput::PointerAt(position);
    if (Input::PointerDown()) UiInput::PointerDown(position);
    if (Input::PointerUp()) UiInput::PointerUp(position);
}

}  // namespace platform

#include "platform/ui/UiSystem.h"

#include "platform/input/Input.h"
#include "platform/ui/UiInput.h"

namespace platform {

void UiSystem::OnPhase(FramePhase phase) {
    if (phase != FramePhase::PreUpdate) return;
    const Vec2 position = Input::PointerPosition();
    if (Input::PointerDown() || Input::PointerUp() || position != lastPosition_) pointerSeen_ = true;
    lastPosition_ = position;
    // Hover first, so a press at a new place reaches an element that has heard enter.
    if (pointerSeen_) UiInput::PointerAt(position);
    if (Input::PointerDown()) UiInput::PointerDown(position);
    if (Input::PointerUp()) UiInput::PointerUp(position);
}

}  // namespace platform

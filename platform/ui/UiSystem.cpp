#include "platform/ui/UiSystem.h"

#include "platform/input/Input.h"
#include "platform/ui/UiInput.h"

namespace platform {

void UiSystem::OnPhase(FramePhase phase) {
    if (phase != FramePhase::PreUpdate) return;
    if (Input::PointerDown()) UiInput::PointerDown(Input::PointerPosition());
    if (Input::PointerUp()) UiInput::PointerUp(Input::PointerPosition());
}

}  // namespace platform

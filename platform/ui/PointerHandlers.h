#pragma once
// Pointer hover notifications for UI components. A component that implements one of these
// interfaces hears the pointer entering and leaving the UI element it sits on: the element
// under the pointer (the top ray-cast target, see UiInput) and every node above it up to its
// canvas count as hovered, so a parent hears enter once when the pointer comes onto any of its
// children and exit once when it leaves them all. Only active, enabled components are told.
namespace platform {

class IPointerEnterHandler {
public:
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter() = 0;
};

class IPointerExitHandler {
public:
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit() = 0;
};

}  // namespace platform

#pragma once
// Routes the primary pointer to UI widgets: a press and a release over the same button clicks it,
// over a toggle flips it; hovering tells enter and exit handlers (PointerHandlers.h). Hit tests go from the top canvas down (sorting order, then later
// siblings first) and stop at the first graphic that is a ray-cast target in groups that block
// ray casts. The pressed widget is the current engine's.
#include <string>
#include <string_view>

#include "platform/core/Object.h"
#include "platform/math/Vector.h"

namespace platform {

class Graphic;
class Selectable;

class UiInput {
public:
    // Screen pixels, y up from the bottom (as Input reports the pointer).
    static void PointerDown(Vec2 screen);
    static void PointerUp(Vec2 screen);
    // The pointer is at `screen` now: the nodes that stopped being hovered hear exit (the
    // deepest first), then the newly hovered ones hear enter (the canvas first).
    static void PointerAt(Vec2 screen);
    // The pointer left the screen: every hovered node hears exit.
    static void PointerGone();
    // The top ray-cast target under a screen point, or null.
    static Graphic* HitTest(Vec2 screen);
    static bool IsPointerOverUi(Vec2 screen);
    // Clicks the button or toggle on the node found by a '/'-separated path from a scene root
    // ("Canvas/WinPopup/NextButton"). Returns false, with a warning, when there is none or it is
    // not interactable.
    static bool ClickPath(std::string_view path);
    static void Reset();  // forgets the pressed widget
};

}  // namespace platform

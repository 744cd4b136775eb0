#pragma once
// Draws the UI widgets of one canvas tree into an ImGui draw list: images (plain, filled, with
// pictures), raw images, texts, outlines, and the state of buttons, toggles, sliders and scroll
// bars. Children draw over their parents, later siblings over earlier ones. Only draws: pointer
// input reaches the widgets through platform::UiSystem.
#include <vector>

#include <imgui.h>

#include "app/render/CoveredRect.h"
#include "app/uidraw/CanvasMapping.h"
#include "app/uidraw/ScreenVeils.h"
#include "app/uidraw/SpriteCache.h"

namespace platform {
class SceneNode;
class Canvas;
}  // namespace platform

namespace app::uidraw {

struct UiFonts {
    ImFont* regular = nullptr;
    ImFont* bold = nullptr;
};

class WidgetPainter {
public:
    // `pointer`: the primary pointer in window pixels and whether it is held (for press tints).
    // `covered` gets the parts of the window that opaque widgets paint over (see CoveredRect.h),
    // `veils` the dimmed backgrounds left undrawn (see ScreenVeils.h).
    WidgetPainter(ImDrawList& list, SpriteCache& sprites, UiFonts fonts, ImVec2 pointer, bool pointerHeld,
                  std::vector<render::CoveredRect>& covered, ScreenVeils& veils)
        : list_(list), sprites_(sprites), fonts_(fonts), pointer_(pointer), pointerHeld_(pointerHeld), covered_(covered),
          veils_(veils) {}

    // The canvas's node and everything below it that is active, except nested canvases.
    void DrawCanvas(const platform::Canvas& canvas);

private:
    void DrawNode(const platform::SceneNode& node, const platform::SceneNode& root, const CanvasMapping& map);

    ImDrawList& list_;
    SpriteCache& sprites_;
    UiFonts fonts_;
    ImVec2 pointer_;
    bool pointerHeld_;
    std::vector<render::CoveredRect>& covered_;
    ScreenVeils& veils_;
};

}  // namespace app::uidraw

#pragma once
// Draws the UI widgets of one canvas tree into an ImGui draw list: images (plain, filled, with
// pictures), raw images, texts, outlines, and the state of buttons, toggles, sliders and scroll
// bars. Children draw over their parents, later siblings over earlier ones. Only draws: pointer
// input reaches the widgets through platform::UiSystem.
#include <imgui.h>

#include "app/uidraw/CanvasMapping.h"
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
    WidgetPainter(ImDrawList& list, SpriteCache& sprites, UiFonts fonts, ImVec2 pointer, bool pointerHeld)
        : list_(list), sprites_(sprites), fonts_(fonts), pointer_(pointer), pointerHeld_(pointerHeld) {}

    // The canvas's node and everything below it that is active, except nested canvases.
    void DrawCanvas(const platform::Canvas& canvas);

private:
    void DrawNode(const platform::SceneNode& node, const platform::SceneNode& root, const CanvasMapping& map);

    ImDrawList& list_;
    SpriteCache& sprites_;
    UiFonts fonts_;
    ImVec2 pointer_;
    bool pointerHeld_;
};

}  // namespace app::uidraw

#pragma once
// From a canvas's units (origin bottom-left, y up) to window pixels (origin top-left, y down) of
// the frame being drawn.
// Screen-space canvases scale by the canvas's pixels per unit. World-space canvases are placed by
// their node and seen through the main camera; they are drawn facing the screen, as billboards,
// with the scale their placement has on screen.
#include <optional>

#include <imgui.h>

#include "platform/ui/RectTransform.h"

namespace platform {
class Canvas;
}

namespace app::uidraw {

struct CanvasMapping {
    ImVec2 origin{0, 0};   // window pixels of canvas point (0, 0)
    ImVec2 axisX{1, 0};    // window pixels per canvas unit along x
    ImVec2 axisY{0, 1};    // along y

    ImVec2 Map(platform::Vec2 p) const {
        return {origin.x + axisX.x * p.x + axisY.x * p.y, origin.y + axisX.y * p.x + axisY.y * p.y};
    }
    // Window pixels per canvas unit (for text sizes and line widths).
    float Scale() const;
    // The window rectangle covering a canvas rectangle: min and max corners.
    void MapRect(const platform::Rect& r, ImVec2& min, ImVec2& max) const;

    // Empty when a world-space canvas is behind the camera or no camera is there to see it.
    static std::optional<CanvasMapping> For(const platform::Canvas& canvas);
};

}  // namespace app::uidraw

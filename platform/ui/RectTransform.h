#pragma once
// Layout of a UI node inside its parent's rectangle.
//
// UI coordinates are canvas units with the origin at the bottom-left corner and y growing
// upwards, the orientation of the world and of screen positions: a positive anchoredPosition.y
// moves a node up, for drawing and hit testing alike. Anchors and pivot are fractions of the
// parent rectangle and of the node's own rectangle, (0, 0) being the bottom-left corner and
// (1, 1) the top-right one.
#include "platform/core/Component.h"
#include "platform/math/Vector.h"

namespace platform {

// An axis-aligned rectangle: (x, y) is its minimum corner (the bottom-left one in canvas and
// screen coordinates, the top-left one in window coordinates).
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    bool Contains(Vec2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
    Vec2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    float Top() const { return y + height; }
    float Right() const { return x + width; }
};

class Canvas;

class RectTransform : public Component {
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 sizeDelta{100, 100};       // size added to the anchors' span
    Vec2 anchoredPosition{0, 0};    // pivot offset from the anchors' reference point

    // Stretches to fill the parent exactly.
    void SetFill();
    // The rectangle in the canvas's units, scaled by the node scales between it and its canvas.
    Rect CanvasRect() const;
    // The rectangle in screen pixels (y up from the bottom, as Input reports the pointer): where a
    // screen-space canvas draws it and where the pointer hits it.
    Rect ScreenRect() const;
    // The same rectangle in window pixels (y down from the top, as pictures store their rows).
    Rect WindowRect() const;
    Canvas* GetCanvas() const;

    void VisitFields(FieldVisitor& v) override;
};

}  // namespace platform

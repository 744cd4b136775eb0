#pragma once
// Root of a UI tree. A screen-space canvas covers the screen: its rectangle is the reference
// resolution (1080 x 1920 by default), shown on the real screen scaled to match its width.
// A world-space canvas is placed in the scene by its node; its rectangle is its RectTransform.
#include "platform/core/Component.h"
#include "platform/math/Vector.h"
#include "platform/ui/RectTransform.h"

namespace platform {

enum class CanvasRenderMode { ScreenSpace, WorldSpace };

class Canvas : public Component {
public:
    CanvasRenderMode renderMode = CanvasRenderMode::ScreenSpace;
    Vec2 referenceResolution{1080, 1920};
    float scaleFactor = 1;       // extra scale applied on top of the screen fit
    int sortingOrder = 0;        // higher draws on top and receives the pointer first

    // The canvas's own rectangle in canvas units.
    Rect CanvasRect() const;
    // Canvas units to screen pixels for a screen of the given size.
    float PixelsPerUnit() const;
    Vec2 CanvasToScreen(Vec2 p) const;
    Vec2 ScreenToCanvas(Vec2 p) const;

    // The screen size in pixels used by every screen-space canvas (the window runtime updates it).
    static void SetScreenSize(Vec2 pixels);
    static Vec2 ScreenSize();

    void VisitFields(FieldVisitor& v) override;
};

}  // namespace platform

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
    // Window pixels (y down from the top of the Screen, see platform/camera/Screen.h) per canvas unit.
    float PixelsPerUnit() const;
    // Canvas units to window pixels (y down) and back.
    Vec2 CanvasToWindow(Vec2 p) const;
    Vec2 WindowToCanvas(Vec2 p) const;
    // A screen position (y up, as Input reports it) in canvas units.
    Vec2 ScreenToCanvas(Vec2 screen) const;

    void VisitFields(FieldVisitor& v) override;
};

}  // namespace platform

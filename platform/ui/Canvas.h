#pragma once
// Root of a UI tree. A screen-space canvas covers the whole screen. Its layout is authored for
// the reference resolution (1080 x 1920 by default) and scaled to fit the screen: one canvas unit
// is min(screen width / reference width, screen height / reference height) pixels (times
// `scaleFactor`), so the reference rectangle always fits whole, centred, whatever the window's
// size and aspect. The canvas rectangle is the screen in canvas units: as wide and as tall as the
// reference or more, never less, so anchors on its edges follow the screen's edges.
// A world-space canvas is placed in the scene by its node; its rectangle is its RectTransform.
//
// Canvas units share the screen's orientation: origin at the bottom-left corner, y up.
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

    // The canvas's own rectangle in canvas units (y up, origin bottom-left).
    Rect CanvasRect() const;
    // Screen pixels per canvas unit (1 for a world-space canvas: its camera decides).
    float PixelsPerUnit() const;
    // A screen position (pixels, y up, as Input reports it) in canvas units, and back.
    Vec2 ScreenToCanvas(Vec2 screen) const;
    Vec2 CanvasToScreen(Vec2 canvas) const;

    void VisitFields(FieldVisitor& v) override;
};

}  // namespace platform

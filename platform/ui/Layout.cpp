/*
 * Turns anchors, pivots and canvas settings into rectangles, and combines the canvas groups above
 * a node. A RectTransform asks its parent for a rectangle, recursively, until a node with a Canvas
 * supplies the root one; nothing is cached, so each call sees the current fields. Canvas derives
 * its units from the screen size, and the screen and window rectangles are conversions of the
 * canvas one. The group queries share one upward walk and differ just in how they fold the values.
 */
#include <algorithm>

#include "platform/camera/Screen.h"
#include "platform/core/SceneNode.h"
#include "platform/reflect/FieldVisitor.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"

namespace platform {

Rect Canvas::CanvasRect() const {
    if (renderMode == CanvasRenderMode::WorldSpace) {
        // sizeDelta is read directly because RectTransform::CanvasRect on this same node would
        // call back into this method without end.
        if (auto* rt = GetComponent<RectTransform>()) return {0, 0, rt->sizeDelta.x, rt->sizeDelta.y};
        return {0, 0, referenceResolution.x, referenceResolution.y};
    }
    float ppu = PixelsPerUnit();
    // The slack axis comes out longer than the reference. With a 1080 by 1920 reference, a 1080 by
    // 2400 screen and scaleFactor 1, the fits are 1 and 1.25, so one unit is one pixel and the
    // rectangle is 1080 by 2400.
    return {0, 0, float(Screen::Width()) / ppu, float(Screen::Height()) / ppu};
}

// The result is above zero in each case, which CanvasRect and ScreenToCanvas rely on when they
// divide by it. A reference side of zero or less counts as a fit of 1, and a product that is not
// positive, such as with scaleFactor 0, falls back to 1.
float Canvas::PixelsPerUnit() const {
    if (renderMode == CanvasRenderMode::WorldSpace) return 1.0f;
    // Fit the reference rectangle whole: match the width or the height, whichever is tighter.
    float fitX = referenceResolution.x > 0 ? float(Screen::Width()) / referenceResolution.x : 1.0f;
    float fitY = referenceResolution.y > 0 ? float(Screen::Height()) / referenceResolution.y : 1.0f;
    float ppu = std::min(fitX, fitY) * scaleFactor;
    return ppu > 0 ? ppu : 1.0f;
}

Vec2 Canvas::ScreenToCanvas(Vec2 screen) const { return screen / PixelsPerUnit(); }
Vec2 Canvas::CanvasToScreen(Vec2 canvas) const { return canvas * PixelsPerUnit(); }

void Canvas::VisitFields(FieldVisitor& v) {
    v.Field("renderMode", renderMode);
    v.Field("referenceResolution", referenceResolution);
    v.Field("scaleFactor", scaleFactor);
    v.Field("sortingOrder", sortingOrder);
}

// With the anchors on opposite corners the span is the whole parent, so nothing may be added or
// shifted. The pivot is kept, as it cancels out of the position at scale 1.
void RectTransform::SetFill() {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    sizeDelta = {0, 0};
    anchoredPosition = {0, 0};
}

Canvas* RectTransform::GetCanvas() const { return GetComponentInParent<Canvas>(); }

Rect RectTransform::CanvasRect() const {
    SceneNode& node = Node();
    if (auto* canvas = node.GetComponent<Canvas>()) return canvas->CanvasRect();
    // This rectangle stands when there is no parent, or when the parent has neither a
    // RectTransform nor a Canvas; the search does not skip over such a parent.
    Rect parent{0, 0, 1080, 1920};
    if (SceneNode* p = node.Parent()) {
        if (auto* prt = p->GetComponent<RectTransform>()) parent = prt->CanvasRect();
        else if (auto* pc = p->GetComponent<Canvas>()) parent = pc->CanvasRect();
    }
    float left = parent.x + anchorMin.x * parent.width, right = parent.x + anchorMax.x * parent.width;
    float bottom = parent.y + anchorMin.y * parent.height, top = parent.y + anchorMax.y * parent.height;
    Vec3 s = node.LocalScale();
    // The node's own scale grows the rectangle around its pivot. Take a parent from 0 to 1000,
    // both anchors and the pivot at 0.5, sizeDelta 200, scale 2 and an offset of 10: the width is
    // 400, the pivot lands at 510 and the rectangle runs from 310 to 710.
    float w = (right - left + sizeDelta.x) * s.x, h = (top - bottom + sizeDelta.y) * s.y;
    float px = left + (right - left) * pivot.x + anchoredPosition.x;
    float py = bottom + (top - bottom) * pivot.y + anchoredPosition.y;
    return {px - w * pivot.x, py - h * pivot.y, w, h};
}

Rect RectTransform::ScreenRect() const {
    Rect r = CanvasRect();
    Canvas* c = GetCanvas();
    // Without a canvas above it, one unit counts as one pixel.
    float ppu = c ? c->PixelsPerUnit() : 1.0f;
    return {r.x * ppu, r.y * ppu, r.width * ppu, r.height * ppu};
}

Rect RectTransform::WindowRect() const {
    Rect r = ScreenRect();
    // Flipping y makes the top edge the minimum corner. On a screen 1000 high, a rectangle at y
    // 100 with height 50 has its top at 150 and so gets y 850.
    return {r.x, float(Screen::Height()) - r.Top(), r.width, r.height};
}

void RectTransform::VisitFields(FieldVisitor& v) {
    v.Field("anchorMin", anchorMin);
    v.Field("anchorMax", anchorMax);
    v.Field("pivot", pivot);
    v.Field("sizeDelta", sizeDelta);
    v.Field("anchoredPosition", anchoredPosition);
}

void CanvasGroup::VisitFields(FieldVisitor& v) {
    v.Field("alpha", alpha);
    v.Field("interactable", interactable);
    v.Field("blocksRaycasts", blocksRaycasts);
    v.Field("ignoreParentGroups", ignoreParentGroups);
}

namespace {

// Walks the groups from the node up to its canvas, stopping after a group that ignores its parents.
template <class F>
void ForEachGroup(const SceneNode& node, F&& f) {
    for (const SceneNode* n = &node; n; n = n->Parent()) {
        bool stop = false;
        for (CanvasGroup* g : n->GetComponents<CanvasGroup>()) {
            // A disabled group contributes nothing, and its ignoreParentGroups flag does not end
            // the walk either.
            if (!g->Enabled()) continue;
            f(*g);
            stop = stop || g->ignoreParentGroups;
        }
        // Tested after the inner loop, so the other groups on the stopping node, and those on the
        // canvas node itself, still count.
        if (stop || n->GetComponent<Canvas>()) return;
    }
}

}  // namespace

float CanvasGroup::EffectiveAlpha(const SceneNode& node) {
    // One is the neutral start: a node without groups keeps its full alpha.
    float a = 1;
    ForEachGroup(node, [&](CanvasGroup& g) { a *= g.alpha; });
    return a;
}

bool CanvasGroup::EffectiveInteractable(const SceneNode& node) {
    bool on = true;
    ForEachGroup(node, [&](CanvasGroup& g) { on = on && g.interactable; });
    return on;
}

bool CanvasGroup::EffectiveBlocksRaycasts(const SceneNode& node) {
    bool on = true;
    ForEachGroup(node, [&](CanvasGroup& g) { on = on && g.blocksRaycasts; });
    return on;
}

SQUAD_REGISTER_ENUM(CanvasRenderMode, {CanvasRenderMode::ScreenSpace, "ScreenSpace"},
                                       {CanvasRenderMode::WorldSpace, "WorldSpace"});
SQUAD_REGISTER_COMPONENT(Canvas);
SQUAD_REGISTER_COMPONENT(RectTransform);
SQUAD_REGISTER_COMPONENT(CanvasGroup);

}  // namespace platform

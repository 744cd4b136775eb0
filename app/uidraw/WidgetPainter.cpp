/*
 * Turns a canvas tree into shapes in an ImGui draw list. DrawCanvas gets the canvas's mapping to
 * window pixels, and DrawNode walks the tree depth first, handing each child the mapping its
 * parent was drawn with, so a pressed button shrinks together with its contents. Within a node the
 * order is fixed: image, raw image, toggle, slider, scroll bar, text, then the children. While
 * drawing images it also adds to the list of covered rectangles and offers dimmed backgrounds to
 * the veils, both of which belong to the caller and outlast the painter's work.
 */
#include "app/uidraw/WidgetPainter.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "app/uidraw/ConvexFill.h"
#include "app/uidraw/FillGeometry.h"
#include "app/uidraw/PixelTexturePainter.h"
#include "platform/core/SceneNode.h"
#include "platform/render/Texture2D.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"

namespace app::uidraw {

namespace {

using platform::Color;

// Each channel is clamped before packing, so a value above 1 or below 0 cannot spill into its
// neighbour's bits. The extra alpha is multiplied in before the clamp; a channel of 0.5 becomes
// 127.5 and rounds to 128.
ImU32 ToU32(Color c, float alpha) {
    auto byte = [](float v) { return int(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    return IM_COL32(byte(c.r), byte(c.g), byte(c.b), byte(c.a * alpha));
}

// The GL name is widened to pointer size before it is turned into ImGui's texture handle.
ImTextureID TextureId(unsigned texture) { return reinterpret_cast<ImTextureID>(static_cast<intptr_t>(texture)); }

bool Inside(ImVec2 p, ImVec2 min, ImVec2 max) { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }

// The radius is 30% of the shorter side, capped at 36 units times the scale. At scale 1 a 200 x
// 100 rectangle gets 30 and a 400 x 300 one gets 36; an inverted rectangle gets 0.
float Rounding(ImVec2 min, ImVec2 max, float scale) {
    float side = std::min(max.x - min.x, max.y - min.y);
    return std::max(0.0f, std::min(side * 0.3f, 36.0f * scale));
}

// Rounded corners of a pictureless image: its own radius when set, pills for buttons.
float ImageRounding(const platform::Image& image, const platform::SceneNode& node, ImVec2 min, ImVec2 max, float scale) {
    float half = std::min(max.x - min.x, max.y - min.y) * 0.5f;
    // A negative cornerRadius means "not set". A set one is limited to half the shorter side,
    // beyond which opposite corners would overlap.
    if (image.cornerRadius >= 0) return std::min(image.cornerRadius * scale, half);
    if (node.GetComponent<platform::Selectable>() && !node.GetComponent<platform::Toggle>()) return half;
    return Rounding(min, max, scale);
}

// Whether the pointer holds a usable button down over its rectangle.
bool Pressed(const platform::SceneNode& node, ImVec2 min, ImVec2 max, ImVec2 pointer, bool held) {
    // Only the pointer's present place counts, so a press that began elsewhere and was dragged
    // onto the button shows as pressed too.
    const platform::Selectable* s = node.GetComponent<platform::Selectable>();
    return s && held && s->IsInteractable() && Inside(pointer, min, max);
}

// The state tint of a selectable's own graphic: dimmed when it cannot be used, darker while pressed.
Color SelectableTint(const platform::SceneNode& node, ImVec2 min, ImVec2 max, ImVec2 pointer, bool held) {
    const platform::Selectable* s = node.GetComponent<platform::Selectable>();
    if (!s) return Color::White();
    // Tested before the pointer, so an unusable widget keeps its dimmed look under the pointer as
    // well. The result is multiplied into the graphic's colour, which is why white stands for "no
    // change".
    if (!s->IsInteractable()) return {0.78f, 0.78f, 0.78f, 0.5f};
    if (Inside(pointer, min, max)) return held ? Color{0.78f, 0.78f, 0.78f, 1} : Color{0.96f, 0.96f, 0.96f, 1};
    return Color::White();
}

Color Multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// Triangles of a fan in unit rect coordinates, textured by the same coordinates.
void DrawFan(ImDrawList& list, const std::vector<platform::Vec2>& fan, ImVec2 min, ImVec2 max, ImU32 col, bool textured) {
    if (fan.size() < 3) return;
    // Untextured triangles sample the font atlas's white pixel, so they can share the texture
    // already bound and show the plain vertex colour.
    ImVec2 white = ImGui::GetFontTexUvWhitePixel();
    auto at = [&](platform::Vec2 u) { return ImVec2{min.x + (max.x - min.x) * u.x, min.y + (max.y - min.y) * u.y}; };
    int triangles = int(fan.size()) - 2;
    // The reservation has to match exactly what the loop writes. A fan of 5 points makes 3
    // triangles, hence 9 vertices and 9 indices.
    list.PrimReserve(triangles * 3, triangles * 3);
    for (int i = 0; i < triangles; ++i) {
        platform::Vec2 corners[3] = {fan[0], fan[size_t(i) + 1], fan[size_t(i) + 2]};
        // Read again for each triangle, after the reservation and before its vertices, because
        // PrimWriteVtx moves the current index on.
        ImDrawIdx base = ImDrawIdx(list._VtxCurrentIdx);
        for (platform::Vec2 u : corners) list.PrimWriteVtx(at(u), textured ? ImVec2{u.x, u.y} : white, col);
        list.PrimWriteIdx(base);
        list.PrimWriteIdx(ImDrawIdx(base + 1));
        list.PrimWriteIdx(ImDrawIdx(base + 2));
    }
}

// Shrinks the rectangle in place to the largest one with the picture's proportions, centred in the
// old one. A 50 x 50 picture in a 200 x 100 rectangle gets k = min(4, 2) = 2, so it is drawn 100 x
// 100 and starts 50 pixels further right. An unknown size leaves the rectangle alone.
void FitAspect(ImVec2& min, ImVec2& max, int width, int height) {
    if (width <= 0 || height <= 0) return;
    float w = max.x - min.x, h = max.y - min.y;
    float k = std::min(w / float(width), h / float(height));
    float fw = float(width) * k, fh = float(height) * k;
    min = {min.x + (w - fw) * 0.5f, min.y + (h - fh) * 0.5f};
    max = {min.x + fw, min.y + fh};
}

// Draws an image in one of three ways: a radial fill as a triangle fan, a linear fill as the whole
// shape behind a clip window, and everything else as a plain picture or rounded rectangle.
void DrawImage(ImDrawList& list, SpriteCache& sprites, const platform::Image& image, ImVec2 min, ImVec2 max, ImU32 col,
               bool stretched, float rounding) {
    const SpriteTexture& sprite = sprites.Get(image.sprite);
    // Fitted first, so that a partial fill is measured on the visible picture and not on the empty
    // margins beside it.
    if (sprite.texture && image.preserveAspect) FitAspect(min, max, sprite.width, sprite.height);
    bool filled = image.type == platform::ImageType::Filled;
    bool linear = image.fillMethod == platform::FillMethod::Horizontal || image.fillMethod == platform::FillMethod::Vertical;
    // Pictureless images stand in for rounded sprites; panels stretched over their parent (dimmed
    // backgrounds, bar fills) keep square corners so they meet the edges they fill.
    if (sprite.texture || stretched) rounding = 0;

    if (filled && image.fillAmount <= 0) return;
    // A complete radial fill skips the fan and is drawn below like an ordinary image, so it gets
    // its rounded corners.
    if (filled && !linear && image.fillAmount < 1) {
        auto fan = RadialFillFan(image.fillMethod, image.fillOrigin, image.fillClockwise, image.fillAmount);
        if (sprite.texture) list.PushTextureID(TextureId(sprite.texture));
        DrawFan(list, fan, min, max, col, sprite.texture != 0);
        if (sprite.texture) list.PopTextureID();
        return;
    }
    bool clip = filled && linear && image.fillAmount < 1;
    if (clip) {
        // A bar keeps its rounded ends: the whole shape drawn through a window of the filled part.
        platform::Vec4 part = LinearFillRect(image.fillMethod, image.fillOrigin, image.fillAmount);
        float w = max.x - min.x, h = max.y - min.y;
        // The part is x, y, width and height as fractions of the rectangle. With {0, 0, 0.25, 1}
        // on a bar from x 100 to 300 the window spans 100 to 150. The last argument intersects it
        // with the clip already in force.
        list.PushClipRect({min.x + part.x * w, min.y + part.y * h}, {min.x + (part.x + part.z) * w, min.y + (part.y + part.w) * h}, true);
    }
    if (sprite.texture) list.AddImage(TextureId(sprite.texture), min, max, {0, 0}, {1, 1}, col);
    else FillRect(list, min, max, col, rounding);
    if (clip) list.PopClipRect();
}

// Depth under a pictureless image: a soft drop shadow under panels; buttons stand on a darker
// edge of their own colour.
void DrawDepth(ImDrawList& list, const platform::SceneNode& node, const platform::Image& image, ImVec2 min, ImVec2 max,
               float rounding, float scale, Color tint, float group) {
    bool button = node.GetComponent<platform::Selectable>() && !node.GetComponent<platform::Toggle>();
    float drop = (button ? 9.0f : 12.0f) * scale;
    Color c = image.color;
    // Under an opaque image only the band below its rounded lower corners shows: the rest would
    // be blended and then covered, a large cost where the CPU blends every pixel.
    const bool covered = c.a * tint.a * group >= 0.999f;
    // The window starts one pixel above the lower corners and ends 2 drops below the image, past
    // the lowest shadow edge at 1.5 drops. It must be popped under the same condition.
    if (covered) list.PushClipRect({min.x - drop, max.y - rounding - 1}, {max.x + drop, max.y + drop * 2}, true);
    if (!button)
        FillRect(list, {min.x, min.y + drop * 0.5f}, {max.x, max.y + drop * 1.5f}, ToU32(Color{0, 0, 0, 0.12f * c.a}, group),
                 rounding + drop);
    Color under = button ? Color{c.r * 0.62f, c.g * 0.62f, c.b * 0.62f, c.a} : Color{0, 0, 0, 0.22f * c.a};
    // The tint is applied here too, so the edge of a pressed or disabled button changes along with
    // its face.
    FillRect(list, {min.x, min.y + drop}, {max.x, max.y + drop}, ToU32(Multiply(under, tint), group), rounding);
    if (covered) list.PopClipRect();
}

void DrawRawImage(ImDrawList& list, SpriteCache& sprites, const platform::RawImage& raw, ImVec2 min, ImVec2 max, ImU32 col) {
    const SpriteTexture& sprite = sprites.Get(raw.texture);
    // A missing picture still shows as a plain rectangle in the image's colour.
    if (!sprite.texture) {
        list.AddRectFilled(min, max, col);
        return;
    }
    // The uv rect counts y up from the bottom of the picture; textures here start at the top row.
    ImVec2 uv0{raw.uvRect.x, 1 - (raw.uvRect.y + raw.uvRect.w)}, uv1{raw.uvRect.x + raw.uvRect.z, 1 - raw.uvRect.y};
    // For the upper half of a picture, uvRect {0, 0.5, 1, 0.5}, the rows run from v 0 to 0.5.
    list.AddImage(TextureId(sprite.texture), min, max, uv0, uv1, col);
}

// Lines of `text` broken at newlines and wrapped to `width` pixels.
std::vector<std::pair<const char*, const char*>> WrapLines(ImFont* font, float size, const std::string& text, float width) {
    // The pairs point into `text` and copy nothing, so they are valid only while the string lives
    // unchanged.
    std::vector<std::pair<const char*, const char*>> lines;
    const char* s = text.c_str();
    const char* end = s + text.size();
    // The wrapping call wants a factor relative to the font's own size, not a size in pixels.
    float scale = size / font->FontSize;
    while (s < end) {
        const char* lineEnd = std::find(s, end, '\n');
        const char* p = s;
        do {
            const char* wrap = width > 0 ? font->CalcWordWrapPositionA(scale, p, lineEnd, width) : lineEnd;
            // Guarantees progress when not even one character fits the width. On an empty line it
            // yields an empty pair, so "a\n\nb" gives three lines and the blank one keeps its
            // height.
            if (wrap <= p) wrap = std::min(lineEnd, p + 1);
            lines.emplace_back(p, wrap);
            // Spaces at the break are skipped, so a wrapped line does not start indented.
            p = wrap;
            while (p < lineEnd && *p == ' ') ++p;
        } while (p < lineEnd);
        // Steps over the newline. A newline at the very end adds no further line: "a\n" gives a
        // single pair.
        s = lineEnd + 1;
        if (lineEnd == end) break;
    }
    return lines;
}

// The offset moves only the drawn glyphs and takes no part in wrapping or alignment, so outline
// copies break into the same lines as the text above them. Nothing is clipped here: text taller
// than its rectangle runs out of it.
void DrawText(ImDrawList& list, ImFont* font, const platform::Text& label, ImVec2 min, ImVec2 max, ImU32 col, float scale,
              ImVec2 offset = {0, 0}) {
    if (!font || label.text.empty()) return;
    float size = std::max(label.fontSize * scale, 1.0f);
    float width = max.x - min.x;
    auto lines = WrapLines(font, size, label.text, width);
    float lineHeight = size * 1.1f;
    float total = lineHeight * float(lines.size());
    // The alignment counts row by row through a 3 x 3 grid: value 5 gives column 2 and row 1,
    // right-aligned at middle height.
    int a = int(label.alignment);
    int column = a % 3, row = a / 3;  // 0 left/upper, 1 centre/middle, 2 right/lower
    float y = row == 0 ? min.y : row == 1 ? (min.y + max.y - total) * 0.5f : max.y - total;
    for (auto [b, e] : lines) {
        // Measured line by line, so every line of a centred or right-aligned text is placed by its
        // own width.
        float w = font->CalcTextSizeA(size, 1e9f, 0, b, e).x;
        float x = column == 0 ? min.x : column == 1 ? (min.x + max.x - w) * 0.5f : max.x - w;
        list.AddText(font, size, {x + offset.x, y + offset.y}, col, b, e);
        y += lineHeight;
    }
}

void DrawToggle(ImDrawList& list, const platform::Toggle& toggle, ImVec2 min, ImVec2 max, float alpha) {
    // A check box at the start of the toggle's rectangle.
    float h = max.y - min.y, w = max.x - min.x;
    float side = std::min(h, w) * 0.7f;
    // The gap on the left equals the one above in a wide toggle: at 200 x 40 the box is 28 pixels
    // and both gaps are 6.
    ImVec2 bmin{min.x + (std::min(h, w) - side) * 0.5f, min.y + (h - side) * 0.5f};
    ImVec2 bmax{bmin.x + side, bmin.y + side};
    float dim = toggle.IsInteractable() ? 1.0f : 0.5f;
    FillRect(list, bmin, bmax, ToU32({1, 1, 1, 0.9f * dim}, alpha), side * 0.18f);
    list.AddRect(bmin, bmax, ToU32({0.2f, 0.2f, 0.25f, dim}, alpha), side * 0.18f, 0, std::max(1.0f, side * 0.06f));
    if (toggle.isOn) {
        // The tick's points are fractions of the box side, so it scales with the box.
        ImVec2 pts[3] = {{bmin.x + side * 0.2f, bmin.y + side * 0.52f},
                         {bmin.x + side * 0.42f, bmin.y + side * 0.74f},
                         {bmin.x + side * 0.8f, bmin.y + side * 0.28f}};
        list.AddPolyline(pts, 3, ToU32({0.15f, 0.65f, 0.25f, dim}, alpha), 0, std::max(2.0f, side * 0.14f));
    }
}

// Draws track, filled part and knob in that order, each over the last. The knob's centre travels
// the full width, so at either end half of the knob sticks out of the rectangle. At 200 x 40 and
// value 0.25 the knob sits 50 pixels from the left with a radius of 14.
void DrawSlider(ImDrawList& list, const platform::Slider& slider, ImVec2 min, ImVec2 max, float alpha) {
    float h = max.y - min.y;
    float mid = (min.y + max.y) * 0.5f, half = std::max(2.0f, h * 0.15f);
    float t = std::clamp(slider.NormalizedValue(), 0.0f, 1.0f);
    float knobX = min.x + (max.x - min.x) * t;
    FillRect(list, {min.x, mid - half}, {max.x, mid + half}, ToU32({0.25f, 0.25f, 0.3f, 0.8f}, alpha), half);
    FillRect(list, {min.x, mid - half}, {knobX, mid + half}, ToU32({0.3f, 0.7f, 1.0f, 1}, alpha), half);
    list.AddCircleFilled({knobX, mid}, std::max(4.0f, h * 0.35f), ToU32(Color::White(), alpha));
}

void DrawScrollbar(ImDrawList& list, const platform::Scrollbar& bar, ImVec2 min, ImVec2 max, float alpha) {
    float w = max.x - min.x, h = max.y - min.y;
    // The lower limit of 0.05 keeps a handle visible however small the reported size is.
    float size = std::clamp(bar.size, 0.05f, 1.0f), value = std::clamp(bar.value, 0.0f, 1.0f);
    FillRect(list, min, max, ToU32({0.2f, 0.2f, 0.25f, 0.5f}, alpha), std::min(w, h) * 0.5f);
    ImVec2 hmin = min, hmax = max;
    if (h > w) {  // vertical: value 0 at the bottom
        // The handle moves only through the space it leaves free. With h 200 and size 0.25 it is
        // 50 long, and its top lies 150 below the bar's top at value 0 and level with it at value
        // 1.
        float len = h * size, top = min.y + (h - len) * (1 - value);
        hmin.y = top;
        hmax.y = top + len;
    } else {
        float len = w * size, left = min.x + (w - len) * value;
        hmin.x = left;
        hmax.x = left + len;
    }
    FillRect(list, hmin, hmax, ToU32({0.85f, 0.85f, 0.9f, 1}, alpha), std::min(w, h) * 0.5f);
}

}  // namespace

void WidgetPainter::DrawCanvas(const platform::Canvas& canvas) {
    auto map = CanvasMapping::For(canvas);
    // A canvas without a mapping draws nothing.
    if (!map) return;
    DrawNode(canvas.Node(), canvas.Node(), *map);
}

void WidgetPainter::DrawNode(const platform::SceneNode& node, const platform::SceneNode& root, const CanvasMapping& map) {
    if (!node.ActiveInHierarchy()) return;
    if (&node != &root && node.GetComponent<platform::Canvas>()) return;  // drawn as a canvas of its own
    // Points at the incoming map or at the local pressed copy, which stays alive until the
    // recursion into the children has returned.
    const CanvasMapping* mapping = &map;
    CanvasMapping pressed;
    // A node without a RectTransform draws nothing itself but still passes the mapping on to its
    // children.
    if (const auto* rt = node.GetComponent<platform::RectTransform>(); rt) {
        ImVec2 min, max;
        map.MapRect(rt->CanvasRect(), min, max);
        // Stretched over both axes of its parent: a catcher of taps (the popups' dim), which must
        // keep meeting the edges it fills while held.
        bool fillsParent = rt->anchorMin.x != rt->anchorMax.x && rt->anchorMin.y != rt->anchorMax.y;
        if (!fillsParent && Pressed(node, min, max, pointer_, pointerHeld_)) {
            // A held button shrinks to 95% around its centre, with everything on it.
            ImVec2 c{(min.x + max.x) * 0.5f, (min.y + max.y) * 0.5f};
            constexpr float k = 0.95f;
            pressed = map;
            // Moving the origin towards c and scaling both axes by k leaves c in place: with c.x
            // 100, origin.x 0 and a unit axis, the origin goes to 5 and x 100 still lands on 5 +
            // 95 = 100.
            pressed.origin = {c.x + (map.origin.x - c.x) * k, c.y + (map.origin.y - c.y) * k};
            pressed.axisX = {map.axisX.x * k, map.axisX.y * k};
            pressed.axisY = {map.axisY.x * k, map.axisY.y * k};
            mapping = &pressed;
            // Mapped again, so the node's own graphics use the shrunken rectangle.
            pressed.MapRect(rt->CanvasRect(), min, max);
        }
        float scale = mapping->Scale();
        float group = platform::CanvasGroup::EffectiveAlpha(node);
        // Applies to the node's image and raw image; texts, outlines and the toggle, slider and
        // scroll bar shapes take only the group's alpha.
        Color tint = SelectableTint(node, min, max, pointer_, pointerHeld_);

        const auto* outline = node.GetComponent<platform::Outline>();
        const auto* text = node.GetComponent<platform::Text>();
        if (outline && !outline->IsActiveAndEnabled()) outline = nullptr;

        const auto* image = node.GetComponent<platform::Image>();
        // A sprite set at run time wins over the path. This branch draws neither outline nor depth
        // and reports nothing as covered.
        if (image && image->IsActiveAndEnabled() && image->runtimeSprite && image->runtimeSprite->texture) {
            const platform::Sprite& picture = *image->runtimeSprite;
            const float w = float(picture.texture->Width()), h = float(picture.texture->Height());
            // The sprite's pixel rectangle becomes fractions of its texture: x 16 in a texture 64
            // wide gives 0.25.
            DrawPixelTexture(list_, *picture.texture, {picture.rect.x / w, picture.rect.y / h, picture.rect.width / w, picture.rect.height / h},
                             min, max, Multiply(image->color, tint), group);
        } else if (image && image->IsActiveAndEnabled()) {
            bool stretched = fillsParent;
            const bool pictured = sprites_.Get(image->sprite).texture != 0;
            if (outline) {
                float t = std::max(1.0f, std::max(std::fabs(outline->effectDistance.x), std::fabs(outline->effectDistance.y)) * scale);
                bool square = stretched || pictured;
                // Grown by half the line's thickness, so the stroke lies around the image and not
                // across its edge. A thickness of 4 puts the path 2 pixels outside.
                list_.AddRect({min.x - t * 0.5f, min.y - t * 0.5f}, {max.x + t * 0.5f, max.y + t * 0.5f},
                              ToU32(outline->effectColor, group), square ? 0.0f : ImageRounding(*image, node, min, max, scale), 0, t);
            }
            bool plain = !stretched && !pictured && image->type != platform::ImageType::Filled;
            float rounding = ImageRounding(*image, node, min, max, scale);
            if (plain && image->color.a > 0.05f) DrawDepth(list_, node, *image, min, max, rounding, scale, tint, group);
            const ImU32 colour = ToU32(Multiply(image->color, tint), group);
            // A pictureless image in full colour hides what lies under it (a picture may have
            // see-through pixels; a fill may leave part of its rectangle empty).
            const bool whole = image->type != platform::ImageType::Filled || image->fillAmount >= 1;
            // Judged on the packed alpha byte, so tint and group alpha count as well: a group at
            // 0.99 gives 252 and the image is not taken as opaque.
            if (!pictured && whole && (colour >> IM_COL32_A_SHIFT & 0xFF) == 0xFF) {
                ImVec2 clipMin = list_.GetClipRectMin(), clipMax = list_.GetClipRectMax();
                // Rounded inwards, so a pixel the clip only partly includes is never claimed as
                // covered: 10.2 to 50.7 becomes 11 to 50.
                render::CoveredRect clip{int(std::ceil(clipMin.x)), int(std::ceil(clipMin.y)), int(std::floor(clipMax.x)),
                                         int(std::floor(clipMax.y))};
                render::AddCoveredRoundedRect(min.x, min.y, max.x, max.y, stretched ? 0.0f : rounding, clip, covered_);
            }
            // A popup's dimmed background is folded into the colours under it instead (ScreenVeils.h).
            const bool veil = stretched && !pictured && whole && veils_.Take(list_, min, max, colour, ImGui::GetIO().DisplaySize);
            // A background the veils turned down is drawn here like any other image.
            if (!veil) DrawImage(list_, sprites_, *image, min, max, colour, stretched, rounding);
        }
        const auto* raw = node.GetComponent<platform::RawImage>();
        if (raw && raw->IsActiveAndEnabled() && raw->runtimeTexture)
            DrawPixelTexture(list_, *raw->runtimeTexture, raw->uvRect, min, max, Multiply(raw->color, tint), group);
        else if (raw && raw->IsActiveAndEnabled())
            DrawRawImage(list_, sprites_, *raw, min, max, ToU32(Multiply(raw->color, tint), group));
        if (const auto* toggle = node.GetComponent<platform::Toggle>(); toggle && toggle->IsActiveAndEnabled())
            DrawToggle(list_, *toggle, min, max, group);
        if (const auto* slider = node.GetComponent<platform::Slider>(); slider && slider->IsActiveAndEnabled())
            DrawSlider(list_, *slider, min, max, group);
        if (const auto* bar = node.GetComponent<platform::Scrollbar>(); bar && bar->IsActiveAndEnabled())
            DrawScrollbar(list_, *bar, min, max, group);
        if (text && text->IsActiveAndEnabled()) {
            ImFont* font = text->bold && fonts_.bold ? fonts_.bold : fonts_.regular;
            if (outline) {
                // Four copies in the outline's colour, one towards each corner, go under the text.
                // A distance of 2 at scale 1.5 shifts them by 3 pixels along both axes.
                float dx = outline->effectDistance.x * scale, dy = -outline->effectDistance.y * scale;
                for (ImVec2 o : {ImVec2{dx, dy}, ImVec2{-dx, dy}, ImVec2{dx, -dy}, ImVec2{-dx, -dy}})
                    DrawText(list_, font, *text, min, max, ToU32(outline->effectColor, group), scale, o);
            }
            DrawText(list_, font, *text, min, max, ToU32(text->color, group), scale);
        }
    }
    // Children come last so they cover their parent, and they get the shrunken mapping if this
    // node is pressed.
    for (size_t i = 0; i < node.ChildCount(); ++i) DrawNode(*node.GetChild(i), root, *mapping);
}

}  // namespace app::uidraw

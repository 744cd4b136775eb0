#pragma once
// Parts of the target that the interface paints over with opaque colour after the scene: the
// scene renderer marks them nearest in the depth buffer first, so no mesh, sky or particle is
// shaded there. A software driver shades every pixel on the CPU, and an open popup's panel covers
// a third of a phone's screen.
// Header-only: pure geometry, shared by the interface painter, the renderer and their tests.
#include <algorithm>
#include <cmath>
#include <vector>

namespace app::render {

// Whole pixels from the target's top-left corner; right and bottom are exclusive.
struct CoveredRect {
    int left = 0, top = 0, right = 0, bottom = 0;
    bool Empty() const { return right <= left || bottom <= top; }
    bool operator==(const CoveredRect&) const = default;
};

// Adds the pixels surely inside a filled rectangle from (minX, minY) to (maxX, maxY) (window
// pixels, y down) with corners rounded by `rounding`, seen through the clip rectangle `clip`: the
// rectangle without its corners, as a cross of two rectangles. Each keeps a pixel inside the
// shape's smoothed edge, which blends with what lies under it.
inline void AddCoveredRoundedRect(float minX, float minY, float maxX, float maxY, float rounding, const CoveredRect& clip,
                                  std::vector<CoveredRect>& out) {
    constexpr float kEdge = 1.0f;  // the smoothed edge reaches half a pixel in; a whole pixel is safe
    auto add = [&](float l, float t, float r, float b) {
        CoveredRect c{int(std::ceil(l + kEdge)), int(std::ceil(t + kEdge)), int(std::floor(r - kEdge)), int(std::floor(b - kEdge))};
        c = {std::max(c.left, clip.left), std::max(c.top, clip.top), std::min(c.right, clip.right), std::min(c.bottom, clip.bottom)};
        if (!c.Empty()) out.push_back(c);
    };
    if (!(maxX > minX && maxY > minY)) return;
    rounding = std::clamp(rounding, 0.0f, std::min(maxX - minX, maxY - minY) * 0.5f);
    if (rounding <= 0) {
        add(minX, minY, maxX, maxY);
        return;
    }
    add(minX, minY + rounding, maxX, maxY - rounding);
    add(minX + rounding, minY, maxX - rounding, maxY);
}

}  // namespace app::render

#pragma once
// The parts of the screen where the sky may show, as runs of square tiles: a tile that lies
// wholly inside a covered part of the interface, or wholly inside the outline of an opaque box
// (the floors, walls and crates, whose faces cover their outline exactly), is left out. The sky
// is drawn behind the meshes, and a software rasteriser pays for testing every pixel it is handed
// against their depth, a third as much as shading it; the floors hide most of a phone's screen.
// Header-only: pure geometry, shared by the renderer and its tests.
#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "app/render/CoveredRect.h"
#include "app/render/DrawList.h"
#include "app/render/Matrix4.h"
#include "platform/math/Vector.h"

namespace app::render {

// Tile rows and runs in window pixels, y up from the bottom as GL counts them.
struct SkyRun {
    int left = 0, bottom = 0, right = 0, top = 0;  // right and top exclusive
    bool operator==(const SkyRun&) const = default;
};

namespace sky_tiles {

constexpr int kTile = 64;

// The outline of an opaque box on the screen, in window pixels (y up), counter-clockwise; empty
// when the box is not wholly between the near and far planes (then parts of it are clipped).
inline std::vector<platform::Vec2> BoxOutline(const Matrix4& model, const Matrix4& viewProjection, int width, int height) {
    std::array<platform::Vec2, 8> points;
    for (int i = 0; i < 8; ++i) {
        platform::Vec3 corner{i & 1 ? 0.5f : -0.5f, i & 2 ? 0.5f : -0.5f, i & 4 ? 0.5f : -0.5f};
        platform::Vec3 world = model.TransformPoint(corner);
        const Matrix4& m = viewProjection;
        float x = m.At(0, 0) * world.x + m.At(0, 1) * world.y + m.At(0, 2) * world.z + m.At(0, 3);
        float y = m.At(1, 0) * world.x + m.At(1, 1) * world.y + m.At(1, 2) * world.z + m.At(1, 3);
        float z = m.At(2, 0) * world.x + m.At(2, 1) * world.y + m.At(2, 2) * world.z + m.At(2, 3);
        float w = m.At(3, 0) * world.x + m.At(3, 1) * world.y + m.At(3, 2) * world.z + m.At(3, 3);
        // Wholly nearer than the far plane, where the sky is drawn, and past the near one.
        if (!(w > 1e-4f) || z < -w || z > 0.999f * w) return {};
        points[size_t(i)] = {(x / w * 0.5f + 0.5f) * float(width), (y / w * 0.5f + 0.5f) * float(height)};
    }
    // The convex hull (monotone chain): the outline of a convex solid is the hull of its corners.
    std::sort(points.begin(), points.end(), [](platform::Vec2 a, platform::Vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    auto turn = [](platform::Vec2 o, platform::Vec2 a, platform::Vec2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); };
    std::vector<platform::Vec2> hull(16);
    size_t k = 0;
    for (size_t i = 0; i < points.size(); ++i) {
        while (k >= 2 && turn(hull[k - 2], hull[k - 1], points[i]) <= 0) --k;
        hull[k++] = points[i];
    }
    for (size_t i = points.size() - 1, lower = k + 1; i-- > 0;) {
        while (k >= lower && turn(hull[k - 2], hull[k - 1], points[i]) <= 0) --k;
        hull[k++] = points[i];
    }
    hull.resize(k > 1 ? k - 1 : 0);
    return hull;
}

// Whether `p` lies inside the counter-clockwise `outline` by at least `margin` pixels.
inline bool Inside(const std::vector<platform::Vec2>& outline, platform::Vec2 p, float margin) {
    if (outline.size() < 3) return false;
    for (size_t i = 0; i < outline.size(); ++i) {
        platform::Vec2 a = outline[i], b = outline[(i + 1) % outline.size()];
        platform::Vec2 edge{b.x - a.x, b.y - a.y};
        float length = std::sqrt(edge.x * edge.x + edge.y * edge.y);
        if (length <= 0) continue;
        if ((edge.x * (p.y - a.y) - edge.y * (p.x - a.x)) / length < margin) return false;
    }
    return true;
}

}  // namespace sky_tiles

// The runs of tiles of a `width` x `height` target that may show the sky, given the opaque items
// drawn through `viewProjection` and the `covered` parts of the interface (y down).
inline std::vector<SkyRun> SkyRuns(const std::vector<DrawItem>& opaque, const Matrix4& viewProjection, int width, int height,
                                   const std::vector<CoveredRect>& covered) {
    using sky_tiles::kTile;
    std::vector<std::vector<platform::Vec2>> outlines;
    for (const DrawItem& item : opaque)
        if (item.mesh == UnitMesh::Cube && !item.custom && item.color.a >= 0.999f) {
            std::vector<platform::Vec2> outline = sky_tiles::BoxOutline(item.model, viewProjection, width, height);
            if (outline.size() >= 3) outlines.push_back(std::move(outline));
        }
    // A pixel is the box's when its centre is inside the outline; a tile is left out only with
    // every corner a pixel inside (the outline is convex, so the whole tile is then inside).
    constexpr float kMargin = 1.0f;
    auto hidden = [&](int left, int bottom, int right, int top) {
        for (const CoveredRect& c : covered)
            if (left >= c.left && right <= c.right && height - top >= c.top && height - bottom <= c.bottom) return true;
        const platform::Vec2 corners[4] = {{float(left), float(bottom)}, {float(right), float(bottom)}, {float(right), float(top)}, {float(left), float(top)}};
        for (const auto& outline : outlines)
            if (std::all_of(std::begin(corners), std::end(corners), [&](platform::Vec2 p) { return sky_tiles::Inside(outline, p, kMargin); }))
                return true;
        return false;
    };
    std::vector<SkyRun> runs;
    for (int bottom = 0; bottom < height; bottom += kTile) {
        const int top = std::min(bottom + kTile, height);
        for (int left = 0; left < width;) {
            const int right = std::min(left + kTile, width);
            if (hidden(left, bottom, right, top)) {
                left = right;
                continue;
            }
            // Runs along the row: one quad for every stretch of tiles that may show the sky.
            if (!runs.empty() && runs.back().bottom == bottom && runs.back().right == left) runs.back().right = right;
            else runs.push_back({left, bottom, right, top});
            left = right;
        }
    }
    return runs;
}

}  // namespace app::render

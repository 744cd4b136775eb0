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

// The outline of an opaque box on the screen (window pixels, y up): a convex polygon of at most
// eight corners, kept as its edges' inward unit normals and offsets so a point is tested against
// it without a square root.
struct Outline {
    std::array<platform::Vec3, 8> edges;  // (nx, ny, d): the distance inside is nx * x + ny * y - d
    int count = 0;

    // Whether `p` lies inside by at least `margin` pixels.
    bool Holds(platform::Vec2 p, float margin) const {
        if (count < 3) return false;
        for (int i = 0; i < count; ++i)
            if (edges[size_t(i)].x * p.x + edges[size_t(i)].y * p.y - edges[size_t(i)].z < margin) return false;
        return true;
    }
};

// The outline of a box; empty when the box is not wholly between the near and far planes (then
// parts of it are clipped).
inline Outline BoxOutline(const Matrix4& model, const Matrix4& viewProjection, int width, int height) {
    std::array<platform::Vec2, 8> points;
    for (int i = 0; i < 8; ++i) {
        platform::Vec3 corner{i & 1 ? 0.5f : -0.5f, i & 2 ? 0.5f : -0.5f, i & 4 ? 0.5f : -0.5f};
        const platform::Vec4 clip = viewProjection.TransformHomogeneous(model.TransformPoint(corner));
        // Wholly nearer than the far plane, where the sky is drawn, and past the near one.
        if (!(clip.w > 1e-4f) || clip.z < -clip.w || clip.z > 0.999f * clip.w) return {};
        points[size_t(i)] = {(clip.x / clip.w * 0.5f + 0.5f) * float(width), (clip.y / clip.w * 0.5f + 0.5f) * float(height)};
    }
    // The convex hull (monotone chain, counter-clockwise): the outline of a convex solid is the
    // hull of its corners.
    std::sort(points.begin(), points.end(), [](platform::Vec2 a, platform::Vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    auto turn = [](platform::Vec2 o, platform::Vec2 a, platform::Vec2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); };
    std::array<platform::Vec2, 17> hull;
    size_t k = 0;
    for (size_t i = 0; i < points.size(); ++i) {
        while (k >= 2 && turn(hull[k - 2], hull[k - 1], points[i]) <= 0) --k;
        hull[k++] = points[i];
    }
    for (size_t i = points.size() - 1, lower = k + 1; i-- > 0;) {
        while (k >= lower && turn(hull[k - 2], hull[k - 1], points[i]) <= 0) --k;
        hull[k++] = points[i];
    }
    Outline outline;
    const size_t corners = k > 1 ? k - 1 : 0;
    for (size_t i = 0; i < corners && outline.count < int(outline.edges.size()); ++i) {
        platform::Vec2 a = hull[i], b = hull[(i + 1) % corners];
        float ex = b.x - a.x, ey = b.y - a.y, length = std::sqrt(ex * ex + ey * ey);
        if (length <= 0) continue;
        float nx = -ey / length, ny = ex / length;  // the inside of a counter-clockwise edge
        outline.edges[size_t(outline.count++)] = {nx, ny, nx * a.x + ny * a.y};
    }
    return outline;
}

}  // namespace sky_tiles

// The runs of tiles of a target that may show the sky. Kept from frame to frame, so finding them
// allocates nothing once the lists have grown to the scene.
class SkyTiles {
public:
    // For a `width` x `height` target, given the opaque items drawn through `viewProjection` and
    // the `covered` parts of the interface (y down).
    const std::vector<SkyRun>& Find(const std::vector<DrawItem>& opaque, const Matrix4& viewProjection, int width, int height,
                                    const std::vector<CoveredRect>& covered) {
        using sky_tiles::kTile;
        outlines_.clear();
        for (const DrawItem& item : opaque)
            if (item.mesh == UnitMesh::Cube && !item.custom && item.color.a >= 0.999f) {
                sky_tiles::Outline outline = sky_tiles::BoxOutline(item.model, viewProjection, width, height);
                if (outline.count >= 3) outlines_.push_back(outline);
            }
        // A pixel is the box's when its centre is inside the outline; a tile is left out only with
        // every corner a pixel inside (the outline is convex, so the whole tile is then inside).
        constexpr float kMargin = 1.0f;
        auto hidden = [&](int left, int bottom, int right, int top) {
            for (const CoveredRect& c : covered)
                if (left >= c.left && right <= c.right && height - top >= c.top && height - bottom <= c.bottom) return true;
            const platform::Vec2 corners[4] = {{float(left), float(bottom)}, {float(right), float(bottom)}, {float(right), float(top)}, {float(left), float(top)}};
            for (const sky_tiles::Outline& outline : outlines_)
                if (std::all_of(std::begin(corners), std::end(corners), [&](platform::Vec2 p) { return outline.Holds(p, kMargin); }))
                    return true;
            return false;
        };
        runs_.clear();
        for (int bottom = 0; bottom < height; bottom += kTile) {
            const int top = std::min(bottom + kTile, height);
            for (int left = 0; left < width; left += kTile) {
                const int right = std::min(left + kTile, width);
                if (hidden(left, bottom, right, top)) continue;
                // Runs along the row: one quad for every stretch of tiles that may show the sky.
                if (!runs_.empty() && runs_.back().bottom == bottom && runs_.back().right == left) runs_.back().right = right;
                else runs_.push_back({left, bottom, right, top});
            }
        }
        return runs_;
    }

private:
    std::vector<sky_tiles::Outline> outlines_;
    std::vector<SkyRun> runs_;
};

}  // namespace app::render

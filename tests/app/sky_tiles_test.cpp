// The sky is drawn only in the tiles that may show it: a tile is left out when an interface
// panel covers it or when it lies wholly inside the outline of an opaque box, never when a box
// covers only part of it or reaches past the far plane, where the sky shows through.
#include <gtest/gtest.h>

#include <vector>

#include "app/render/SkyTiles.h"

namespace {

using app::render::CoveredRect;
using app::render::DrawItem;
using app::render::Matrix4;
using app::render::SkyRun;
using app::render::SkyTiles;
using app::render::UnitMesh;
using platform::Vec3;

constexpr int kWidth = 540, kHeight = 960;

// A camera at the origin looking along +z.
const Matrix4 kCamera = Matrix4::Perspective(60, float(kWidth) / float(kHeight), 0.3f, 100) * Matrix4::ViewFromCamera({0, 0, 0}, {});

DrawItem Box(Vec3 centre, Vec3 size) {
    DrawItem item;
    item.mesh = UnitMesh::Cube;
    item.model = Matrix4::Translation(centre) * Matrix4::Scale(size);
    item.color = {1, 1, 1, 1};
    return item;
}

std::vector<SkyRun> SkyRuns(const std::vector<DrawItem>& opaque, const Matrix4& viewProjection, int width, int height,
                           const std::vector<CoveredRect>& covered) {
    SkyTiles tiles;
    return tiles.Find(opaque, viewProjection, width, height, covered);
}

long Area(const std::vector<SkyRun>& runs) {
    long area = 0;
    for (const SkyRun& r : runs) area += long(r.right - r.left) * (r.top - r.bottom);
    return area;
}

TEST(SkyTiles, TilesHiddenByPanelsOrWhollyInsideAnOpaqueBoxAreLeftOut) {
    const long screen = long(kWidth) * kHeight;
    // Nothing in front: one run a row over the whole screen.
    std::vector<SkyRun> open = SkyRuns({}, kCamera, kWidth, kHeight, {});
    EXPECT_EQ(Area(open), screen);
    EXPECT_EQ(open.size(), size_t((kHeight + 63) / 64));

    // A wall filling the view hides every tile; the same wall reaching past the far plane, or
    // see-through, or a shape other than a box, hides none.
    EXPECT_TRUE(SkyRuns({Box({0, 0, 20}, {200, 200, 1})}, kCamera, kWidth, kHeight, {}).empty());
    EXPECT_EQ(Area(SkyRuns({Box({0, 0, 99.8f}, {200, 200, 1})}, kCamera, kWidth, kHeight, {})), screen);
    DrawItem glass = Box({0, 0, 20}, {200, 200, 1});
    glass.color.a = 0.5f;
    EXPECT_EQ(Area(SkyRuns({glass}, kCamera, kWidth, kHeight, {})), screen);
    DrawItem ball = Box({0, 0, 20}, {200, 200, 1});
    ball.mesh = UnitMesh::Sphere;
    EXPECT_EQ(Area(SkyRuns({ball}, kCamera, kWidth, kHeight, {})), screen);

    // The same finder kept from frame to frame forgets the last frame's boxes.
    SkyTiles kept;
    EXPECT_TRUE(kept.Find({Box({0, 0, 20}, {200, 200, 1})}, kCamera, kWidth, kHeight, {}).empty());
    EXPECT_EQ(Area(kept.Find({}, kCamera, kWidth, kHeight, {})), screen);

    // A small box keeps the tiles it only partly covers: what is left out lies inside it.
    const DrawItem small = Box({0, 0, 20}, {4, 4, 1});
    std::vector<SkyRun> around = SkyRuns({small}, kCamera, kWidth, kHeight, {});
    EXPECT_LT(Area(around), screen);
    EXPECT_GT(Area(around), screen * 3 / 4);
    // The box covers the centre of the screen: no run may hold the middle pixel's tile fully
    // while the box's own outline lies around it.
    bool centreDrawn = false;
    for (const SkyRun& r : around) centreDrawn |= r.left <= kWidth / 2 && kWidth / 2 < r.right && r.bottom <= kHeight / 2 && kHeight / 2 < r.top;
    EXPECT_FALSE(centreDrawn);

    // A panel over the top half (y down) leaves out the tiles wholly under it, and only those.
    std::vector<SkyRun> under = SkyRuns({}, kCamera, kWidth, kHeight, {CoveredRect{0, 0, kWidth, kHeight / 2}});
    long tilesUnder = 0;
    for (int top = kHeight; top > kHeight / 2; top -= 64) {
        int bottom = std::max(top - 64, 0);
        if (kHeight - top >= 0 && kHeight - bottom <= kHeight / 2) tilesUnder += long(top - bottom) * kWidth;
    }
    EXPECT_EQ(Area(under), screen - tilesUnder);
}

}  // namespace

// A run-time mesh (MeshFilter) is drawn in its renderer's material instead of the primitive.
#include <gtest/gtest.h>

#include "helpers/SceneScreenshot.h"

namespace {

// The renderer's own primitive is a small sphere; the mesh of the filter, a 3 m box, covers most
// of the picture, its corners far outside the sphere.
constexpr const char* kScene = R"({ "nodes": [
  { "name": "Camera", "tag": "MainCamera", "position": [0, 0, -5], "components": [{ "type": "Camera" }] },
  { "name": "Box", "components": [
    { "type": "MeshFilter", "boxSize": [3, 3, 3], "boxDivisions": 3 },
    { "type": "MeshRenderer", "shape": "Sphere", "material": { "color": "#0000FF" } } ] }
] })";

TEST(RuntimeMeshScreenshot, TheFiltersMeshIsDrawnInTheRenderersMaterial) {
    const squad_test::SceneShot shot = squad_test::ShootScene(kScene, 3, 1);
    if (shot.skipped) GTEST_SKIP() << "no GL context here: " << shot.output;
    ASSERT_FALSE(shot.rgb.empty());
    // 60 % of the way from the centre to the top-right corner: on the box, off the sphere.
    const unsigned char* p = shot.Pixel(shot.w / 2 + shot.w * 3 / 10, shot.h / 2 - shot.h * 3 / 10);
    const int r = p[0], g = p[1], b = p[2];
    EXPECT_GT(b, 60) << r << "," << g << "," << b;
    EXPECT_LT(r, 40);
    EXPECT_LT(g, 40);
}

}  // namespace

// The scene is not drawn under opaque interface panels, which paint over it: their rounded corners
// and see-through panels still show it. A single picture of a fresh target: what the scene left
// out would come out black.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "helpers/SceneScreenshot.h"

namespace {

// A lit red wall filling the view; a see-through blue glass in the top-left corner and an opaque
// blue panel with rounded corners in the middle.
constexpr const char* kScene = R"({ "nodes": [
  { "name": "Camera", "tag": "MainCamera", "position": [0, 0, -5], "components": [{ "type": "Camera" }] },
  { "name": "Wall", "components": [{ "type": "MeshRenderer", "shape": "Cube", "size": [30, 30, 1],
                                     "material": { "color": "#FF0000" } }] },
  { "name": "Canvas", "components": [{ "type": "Canvas" }], "children": [
    { "name": "Glass", "components": [
      { "type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1], "sizeDelta": [400, 400] },
      { "type": "Image", "color": "#0000FF80", "cornerRadius": 0 } ] },
    { "name": "Panel", "components": [
      { "type": "RectTransform", "sizeDelta": [800, 800] },
      { "type": "Image", "color": "#0000FF", "cornerRadius": 160 } ] } ] }
] })";

TEST(CoveredPanelsScreenshot, OpaquePanelsHideTheSceneButNotTheirCornersNorSeeThroughPanels) {
    const squad_test::SceneShot shot = squad_test::ShootScene(kScene, 3, 1, "270x480");
    if (shot.skipped) GTEST_SKIP() << "no GL context here: " << shot.output;
    ASSERT_FALSE(shot.rgb.empty());
    // 800 canvas units are 200 pixels at this width: the panel spans 35..235 x 140..340, its
    // corners rounded by 40 pixels; the glass covers 0..100 x 0..100.
    const unsigned char *wall = shot.Pixel(250, 460), *panel = shot.Pixel(135, 240), *edge = shot.Pixel(36, 240),
                        *glass = shot.Pixel(50, 50);
    EXPECT_GT(wall[0], 80) << "the lit wall around the panels";
    EXPECT_LT(panel[0], 10);
    EXPECT_GT(panel[2], 245) << "the panel in its own colour";
    EXPECT_GT(edge[2], 200) << "the panel's straight edge";
    for (auto [x, y] : std::vector<std::pair<int, int>>{{37, 142}, {232, 142}, {37, 337}, {232, 337}}) {
        const unsigned char* corner = shot.Pixel(x, y);
        EXPECT_NEAR(corner[0], wall[0], 4) << "the wall shows past the rounded corner at " << x << "," << y;
        EXPECT_LT(corner[2], 10);
    }
    // Half the wall's red, less the glass's own soft drop shadow: none at all where the wall was left out.
    EXPECT_GT(glass[0], wall[0] / 4) << "the wall shows through the glass";
    EXPECT_LT(glass[0], wall[0] * 3 / 5);
    EXPECT_NEAR(glass[2], 128, 6);
}

}  // namespace

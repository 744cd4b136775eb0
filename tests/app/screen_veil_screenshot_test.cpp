// A popup's dimmed background (a black see-through image over the whole screen) darkens the scene
// and the interface under it as if it were blended over them, though the renderer folds it into
// their colours; what is drawn over it keeps its own colour.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "helpers/SceneScreenshot.h"

namespace {

// A lit red cube in front of the sky, a green interface panel in the top-left corner, the veil,
// and a blue panel over the veil in the lower middle.
std::string Scene(bool veil) {
    return std::string(R"({ "nodes": [
  { "name": "Camera", "tag": "MainCamera", "position": [0, 0, -5], "components": [{ "type": "Camera" }] },
  { "name": "Cube", "rotation": [20, 30, 0], "components": [{ "type": "MeshRenderer", "shape": "Cube", "size": [2, 2, 2],
                                     "material": { "color": "#FF3020" } }] },
  { "name": "Canvas", "components": [{ "type": "Canvas" }], "children": [
    { "name": "Hud", "components": [
      { "type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1], "sizeDelta": [300, 200] },
      { "type": "Image", "color": "#30C060", "cornerRadius": 20 } ] },)") +
           (veil ? R"(
    { "name": "Veil", "components": [
      { "type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0] },
      { "type": "Image", "color": "#00000099" } ] },)"
                 : "") +
           R"(
    { "name": "Panel", "components": [
      { "type": "RectTransform", "anchorMin": [0.5, 0], "anchorMax": [0.5, 0], "pivot": [0.5, 0], "sizeDelta": [400, 400] },
      { "type": "Image", "color": "#2040FF", "cornerRadius": 0 } ] } ] }
] })";
}

TEST(ScreenVeilScreenshot, TheVeilDarkensEverythingUnderItAsABlendWouldAndNothingOverIt) {
    const squad_test::SceneShot open = squad_test::ShootScene(Scene(false), 3, 1, "270x480");
    if (open.skipped) GTEST_SKIP() << "no GL context here: " << open.output;
    const squad_test::SceneShot veiled = squad_test::ShootScene(Scene(true), 3, 1, "270x480");
    ASSERT_FALSE(open.rgb.empty());
    ASSERT_FALSE(veiled.rgb.empty());
    ASSERT_EQ(open.rgb.size(), veiled.rgb.size());
    // 400 canvas units are 100 pixels at this width: the blue panel spans 85..185 x 380..480.
    auto overPanel = [](int x, int y) { return x >= 84 && x <= 186 && y >= 379; };
    int checked = 0, worst = 0;
    for (int y = 0; y < open.h; ++y)
        for (int x = 0; x < open.w; ++x) {
            if (overPanel(x, y)) continue;
            for (int k = 0; k < 3; ++k) {
                const int expected = (open.Pixel(x, y)[k] * 102 + 127) / 255;
                worst = std::max(worst, std::abs(veiled.Pixel(x, y)[k] - expected));
            }
            ++checked;
        }
    EXPECT_GT(checked, open.w * open.h / 2);
    EXPECT_LE(worst, 2) << "the sky, the cube and the green panel, 40 % as bright as without the veil";
    // The cube, the sky and the green panel are all in the picture, so each was checked.
    EXPECT_GT(open.At(0.5f, 0.5f)[0], 120) << "the lit cube in the middle";
    EXPECT_GT(open.Pixel(20, 20)[1], 150) << "the green panel";
    const unsigned char* panel = veiled.Pixel(135, 440);
    EXPECT_NEAR(panel[0], 0x20, 2);
    EXPECT_NEAR(panel[1], 0x40, 2);
    EXPECT_NEAR(panel[2], 0xFF, 2) << "the panel over the veil in its own colour";
}

}  // namespace

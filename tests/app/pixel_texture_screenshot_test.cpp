// Pictures made in code and flat blob shadows, as the window draws them: a full-screen raw image
// given a four-corner gradient when it starts, and a dark disc seen from above.
#include <gtest/gtest.h>

#include "helpers/SceneScreenshot.h"

namespace {

constexpr const char* kGradientScene = R"({ "nodes": [
  { "name": "Camera", "tag": "MainCamera", "position": [0, 0, -5], "components": [{ "type": "Camera" }] },
  { "name": "Canvas", "components": [{ "type": "Canvas" }, { "type": "RectTransform" }], "children": [
    { "name": "Background", "components": [
      { "type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0] },
      { "type": "RawImage" },
      { "type": "GradientColorize", "BackgroundRawImage": "Canvas/Background:RawImage",
        "LeftDownColor": "#FF0000", "LeftUpColor": "#00FF00", "RightDownColor": "#0000FF", "RightUpColor": "#FFFFFF" } ] } ] }
] })";

// Straight down onto a white plane with a black disc of 2 m on it: the disc's bounding square's
// corners stay white.
constexpr const char* kDiscScene = R"({ "nodes": [
  { "name": "Camera", "tag": "MainCamera", "position": [0, 5, 0], "rotation": [90, 0, 0], "components": [{ "type": "Camera" }] },
  { "name": "Ground", "components": [
    { "type": "MeshRenderer", "shape": "Plane", "size": [20, 1, 20], "castShadows": false, "material": { "color": "#FFFFFF", "gloss": 0, "emission": 1 } } ] },
  { "name": "Blob", "position": [0, 0.02, 0], "components": [
    { "type": "MeshRenderer", "shape": "Disc", "size": [2, 1, 2], "castShadows": false, "material": { "color": "#000000", "gloss": 0 } } ] }
] })";

using squad_test::SceneShot;
using squad_test::ShootScene;

TEST(PixelTextureScreenshot, AFourCornerGradientShowsEachColourInItsCornerAndTheirMixInTheMiddle) {
    SceneShot shot = ShootScene(kGradientScene);
    if (shot.skipped) GTEST_SKIP() << "no GL context here: " << shot.output;
    ASSERT_FALSE(shot.rgb.empty());
    struct Case { float fx, fy; int r, g, b; };
    // Window rows count down from the top: (0.05, 0.95) is the bottom-left corner.
    for (const Case& c : {Case{0.05f, 0.95f, 255, 0, 0}, Case{0.05f, 0.05f, 0, 255, 0}, Case{0.95f, 0.95f, 0, 0, 255},
                          Case{0.95f, 0.05f, 255, 255, 255}, Case{0.5f, 0.5f, 128, 128, 128}}) {
        const unsigned char* p = shot.At(c.fx, c.fy);
        EXPECT_NEAR(p[0], c.r, 24) << c.fx << "," << c.fy;
        EXPECT_NEAR(p[1], c.g, 24) << c.fx << "," << c.fy;
        EXPECT_NEAR(p[2], c.b, 24) << c.fx << "," << c.fy;
    }
}

TEST(PixelTextureScreenshot, ADiscIsRoundWhereAPlaneWouldBeSquare) {
    SceneShot shot = ShootScene(kDiscScene);
    if (shot.skipped) GTEST_SKIP() << "no GL context here: " << shot.output;
    ASSERT_FALSE(shot.rgb.empty());
    const unsigned char* centre = shot.At(0.5f, 0.5f);
    EXPECT_LT(centre[0], 60) << "the disc";
    // 60 degrees of view from 5 m: the picture spans about 5.8 m, the disc 2 m. A corner of its
    // bounding square lies at about (0.33, 0.33), outside the circle.
    const unsigned char* corner = shot.At(0.335f, 0.335f);
    EXPECT_GT(corner[0], 150) << "outside the circle";
    const unsigned char* rim = shot.At(0.5f, 0.36f);
    EXPECT_LT(rim[0], 60) << "inside the circle on its axis";
}

}  // namespace

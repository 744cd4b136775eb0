// A camera that renders a depth texture (a DepthTexture component on it) draws soft particles: a
// particle just in front of a wall fades into it, while one well in front stays solid. The same
// scene through a camera without it draws both solid.
#include <gtest/gtest.h>

#include <string>

#include "helpers/SceneScreenshot.h"

namespace {

// `camera` is the camera node's component list. A white wall whose face is at z = 0; a red disc
// 5 cm in front of it on the left, another 2 m in front of it on the right.
std::string Scene(const std::string& camera) {
    const std::string particle = R"("burstCount": 1, "startSpeed": 0, "gravity": 0, "drag": 0, "startLifetime": 100,
        "startSize": 1.2, "endSize": 1, "spread": 0, "startColor": "#FF0000")";
    return R"({ "nodes": [
  { "name": "Camera", "tag": "MainCamera", "position": [0, 1, -5], "components": )" + camera + R"( },
  { "name": "Wall", "position": [0, 1, 0.5], "components": [{ "type": "MeshRenderer", "shape": "Cube",
      "size": [8, 6, 1], "material": { "color": "#FFFFFF", "gloss": 0 } }] },
  { "name": "Touching", "position": [-1, 1, -0.05], "components": [{ "type": "ParticleEffect", )" + particle + R"( }] },
  { "name": "Floating", "position": [1, 1, -2], "components": [{ "type": "ParticleEffect", )" + particle + R"( }] }
] })";
}

struct Pixel {
    int r = 0, g = 0, b = 0;
};

struct Shot {
    bool noGl = false;
    std::string output;
    Pixel touching, floating;
};

Shot Render(const std::string& camera) {
    const squad_test::SceneShot picture = squad_test::ShootScene(Scene(camera), 4, 2);
    Shot shot;
    shot.noGl = picture.skipped;
    shot.output = picture.output;
    if (picture.rgb.empty()) return shot;
    auto at = [&](int x, int y) {
        const unsigned char* p = picture.Pixel(x, y);
        return Pixel{p[0], p[1], p[2]};
    };
    // The discs' centres: 60 degrees tall, the left one 1 m aside at 4.95 m, the right one 1 m
    // aside at 3 m, both at the camera's height.
    shot.touching = at(65, 100);
    shot.floating = at(158, 100);
    return shot;
}

TEST(SoftParticles, ADepthTextureCameraFadesParticlesIntoTheGeometryJustBehindThem) {
    const Shot hard = Render(R"([{ "type": "Camera" }])");
    if (hard.noGl) GTEST_SKIP() << "no GL context here: " << hard.output;
    const Shot soft = Render(R"([{ "type": "Camera" }, { "type": "DepthTexture" }])");
    auto text = [](Pixel p) { return std::to_string(p.r) + "," + std::to_string(p.g) + "," + std::to_string(p.b); };

    // Without scene depth both discs are solid red.
    for (Pixel p : {hard.touching, hard.floating}) {
        EXPECT_GT(p.r, 200) << text(p);
        EXPECT_LT(p.g, 40) << text(p);
    }
    // With it the disc touching the wall shows mostly the wall; the other stays solid.
    EXPECT_GT(soft.touching.g, 100) << text(soft.touching);
    EXPECT_GT(soft.touching.b, 100) << text(soft.touching);
    EXPECT_GT(soft.floating.r, 200) << text(soft.floating);
    EXPECT_LT(soft.floating.g, 40) << text(soft.floating);
}

}  // namespace

// A camera that renders a depth texture (a DepthTexture component on it) draws soft particles: a
// particle just in front of a wall fades into it, while one well in front stays solid. The same
// scene through a camera without it draws both solid.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <stb_image.h>

#include "helpers/TempFolder.h"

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
    squad_test::TempFolder folder;
    std::filesystem::create_directories(folder.Path() / "content/Scenes");
    std::ofstream(folder.Path() / "content/Scenes/Soft.json") << Scene(camera);
    const std::string png = (folder.Path() / "soft.png").string();
    const std::filesystem::path log = folder.Path() / "run.log";
    const std::string command = "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy '" SQUAD_GAME_EXE "' --headless --content '" +
                                (folder.Path() / "content").string() + "' --save-dir '" + folder.Path().string() +
                                "' --scene Soft --size 200x200 --frames 4 --screenshot '" + png + "' --at-frame 2 > '" +
                                log.string() + "' 2>&1";
    const int status = std::system(command.c_str());
    Shot shot;
    std::stringstream text;
    text << std::ifstream(log).rdbuf();
    shot.output = text.str();
    if (shot.output.find("cannot create an offscreen GL context") != std::string::npos) {
        shot.noGl = true;
        return shot;
    }
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << shot.output;
    int w = 0, h = 0, channels = 0;
    stbi_uc* data = stbi_load(png.c_str(), &w, &h, &channels, 3);
    if (!data) {
        ADD_FAILURE() << "no picture: " << shot.output;
        return shot;
    }
    auto at = [&](int x, int y) {
        const stbi_uc* p = data + (size_t(y) * size_t(w) + size_t(x)) * 3;
        return Pixel{p[0], p[1], p[2]};
    };
    // The discs' centres: 60 degrees tall, the left one 1 m aside at 4.95 m, the right one 1 m
    // aside at 3 m, both at the camera's height.
    shot.touching = at(65, 100);
    shot.floating = at(158, 100);
    stbi_image_free(data);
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

// The game executable's offscreen screenshot of a headless run: a PNG of the screen's size that
// shows the scene through the camera and the UI over it.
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

// A camera looking at a red cube that fills the middle of the screen, and a green UI square in
// the top-left corner of a canvas.
constexpr const char* kScene = R"({ "nodes": [
  { "name": "Camera", "tag": "MainCamera", "position": [0, 0, -5], "components": [{ "type": "Camera" }] },
  { "name": "Cube", "components": [{ "type": "MeshRenderer", "shape": "Cube", "size": [3, 3, 3],
                                     "material": { "color": "#FF0000" } }] },
  { "name": "Canvas", "components": [{ "type": "Canvas" }], "children": [
    { "name": "Badge", "components": [
      { "type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1], "sizeDelta": [200, 200] },
      { "type": "Image", "color": "#00FF00" } ] } ] }
] })";

struct Pixel {
    int r, g, b;
};

class ScreenshotTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(folder_.Path() / "content/Scenes");
        std::ofstream(folder_.Path() / "content/Scenes/Shot.json") << kScene;
    }

    // Runs the executable headless; returns its exit code, its output in `output`.
    int Run(const std::string& args, std::string& output) {
        std::filesystem::path log = folder_.Path() / "run.log";
        std::string command = "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy '" SQUAD_GAME_EXE "' --headless --content '" +
                              (folder_.Path() / "content").string() + "' --save-dir '" + folder_.Path().string() +
                              "' --scene Shot " + args + " > '" + log.string() + "' 2>&1";
        int status = std::system(command.c_str());
        std::stringstream text;
        text << std::ifstream(log).rdbuf();
        output = text.str();
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    squad_test::TempFolder folder_;
};

TEST_F(ScreenshotTest, HeadlessRunWritesAPictureOfTheSceneAndUiAtTheScreenSize) {
    std::string png = (folder_.Path() / "shot.png").string();
    std::string output;
    int code = Run("--size 270x480 --frames 5 --screenshot '" + png + "' --at-frame 3", output);
    if (output.find("cannot create an offscreen GL context") != std::string::npos)
        GTEST_SKIP() << "no GL context here: " << output;
    ASSERT_EQ(code, 0) << output;
    EXPECT_NE(output.find("headless run: 5 frames"), std::string::npos) << "the run goes on after the picture: " << output;

    int w = 0, h = 0, channels = 0;
    stbi_uc* data = stbi_load(png.c_str(), &w, &h, &channels, 3);
    ASSERT_NE(data, nullptr) << "no readable PNG at " << png << ": " << output;
    EXPECT_EQ(w, 270);
    EXPECT_EQ(h, 480);
    auto at = [&](int x, int y) {
        const stbi_uc* p = data + (size_t(y) * size_t(w) + size_t(x)) * 3;
        return Pixel{p[0], p[1], p[2]};
    };
    Pixel centre = at(135, 240), badge = at(20, 20), sky = at(260, 470);
    stbi_image_free(data);
    // The lit red cube (upright: a picture flipped or unlit would fail these).
    EXPECT_GT(centre.r, 80);
    EXPECT_LT(centre.g, 40);
    EXPECT_LT(centre.b, 40);
    // The UI square over the scene, at the top-left: 200 canvas units are 50 pixels at this width.
    EXPECT_LT(badge.r, 40);
    EXPECT_GT(badge.g, 200);
    // The default sky colour behind everything.
    EXPECT_NEAR(sky.r, 140, 6);
    EXPECT_NEAR(sky.g, 191, 6);
    EXPECT_NEAR(sky.b, 242, 6);
}

TEST_F(ScreenshotTest, ARunThatEndsBeforeTheScreenshotFrameFailsAndSaysSo) {
    std::string png = (folder_.Path() / "late.png").string();
    std::string output;
    int code = Run("--size 64x64 --frames 2 --screenshot '" + png + "' --at-frame 10", output);
    if (output.find("cannot create an offscreen GL context") != std::string::npos)
        GTEST_SKIP() << "no GL context here: " << output;
    EXPECT_EQ(code, 1);
    EXPECT_NE(output.find("before frame 10"), std::string::npos) << output;
    EXPECT_FALSE(std::filesystem::exists(png));
}

}  // namespace

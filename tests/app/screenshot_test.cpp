// The game executable's offscreen screenshot of a headless run: a PNG of the screen's size that
// shows the scene through the camera and the UI over it.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>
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

// A camera looking straight down at a white floor with a cube floating over its middle: the sun
// (above, off to one side) throws the cube's shadow to one side of it and not to the other.
constexpr const char* kShadowScene = R"({ "nodes": [
  { "name": "Camera", "tag": "MainCamera", "position": [0, 10, 0], "rotation": [90, 0, 0],
    "components": [{ "type": "Camera", "fieldOfView": 60 }] },
  { "name": "Floor", "components": [{ "type": "MeshRenderer", "shape": "Plane", "size": [30, 1, 30],
                                      "material": { "color": "#FFFFFF", "gloss": 0 } }] },
  { "name": "Cube", "position": [0, 2, 0], "components": [{ "type": "MeshRenderer", "shape": "Cube",
                                      "size": [2, 2, 2], "material": { "color": "#FFFFFF" } }] }
] })";

struct Pixel {
    int r, g, b;
    int Sum() const { return r + g + b; }
};

class ScreenshotTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(folder_.Path() / "content/Scenes");
        std::ofstream(folder_.Path() / "content/Scenes/Shot.json") << kScene;
        std::ofstream(folder_.Path() / "content/Scenes/Shadow.json") << kShadowScene;
    }

    // Runs the executable headless; returns its exit code, its output in `output`.
    int Run(const std::string& args, std::string& output) {
        std::filesystem::path log = folder_.Path() / "run.log";
        std::string command = "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy '" SQUAD_GAME_EXE "' --headless --content '" +
                              (folder_.Path() / "content").string() + "' --save-dir '" + folder_.Path().string() +
                              "' " + (args.find("--scene") == std::string::npos ? "--scene Shot " : "") + args + " > '" + log.string() + "' 2>&1";
        int status = std::system(command.c_str());
        std::stringstream text;
        text << std::ifstream(log).rdbuf();
        output = text.str();
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    // Runs the executable with only the given arguments (its own content and save folder).
    int RunGame(const std::string& args, std::string& output) {
        std::filesystem::path log = folder_.Path() / "game.log";
        std::string command = "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy '" SQUAD_GAME_EXE "' --headless " + args +
                              " > '" + log.string() + "' 2>&1";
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

TEST_F(ScreenshotTest, TheSunThrowsASoftShadowBesideAFloatingCube) {
    std::string png = (folder_.Path() / "shadow.png").string();
    std::string output;
    int code = Run("--scene Shadow --size 200x200 --frames 3 --screenshot '" + png + "' --at-frame 1", output);
    if (output.find("cannot create an offscreen GL context") != std::string::npos)
        GTEST_SKIP() << "no GL context here: " << output;
    ASSERT_EQ(code, 0) << output;
    int w = 0, h = 0, channels = 0;
    stbi_uc* data = stbi_load(png.c_str(), &w, &h, &channels, 3);
    ASSERT_NE(data, nullptr) << output;
    auto at = [&](int x, int y) {
        const stbi_uc* p = data + (size_t(y) * size_t(w) + size_t(x)) * 3;
        return Pixel{p[0], p[1], p[2]};
    };
    // The floor around the cube (its top covers about 50 pixels in the middle) and far out.
    std::vector<int> ring;
    for (int i = 0; i < 16; ++i) {
        float angle = float(i) * 3.14159265f / 8;
        ring.push_back(at(100 + int(std::lround(std::cos(angle) * 36)), 100 + int(std::lround(std::sin(angle) * 36))).Sum());
    }
    std::vector<int> corners = {at(5, 5).Sum(), at(194, 5).Sum(), at(5, 194).Sum(), at(194, 194).Sum()};
    int darkest = *std::min_element(ring.begin(), ring.end());
    int brightest = *std::max_element(corners.begin(), corners.end());
    // A filtered shadow fades over several pixels all along its edge; a hard one only where it
    // meets the cube's own outline.
    int between = 0;
    int low = darkest + (brightest - darkest) / 5, high = brightest - (brightest - darkest) / 5;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (int s = at(x, y).Sum(); s > low && s < high) ++between;
    stbi_image_free(data);
    EXPECT_LT(darkest, brightest * 75 / 100) << "one side of the cube lies in its shadow";
    EXPECT_GT(darkest, brightest * 35 / 100) << "the ambient light still reaches the shadow";
    EXPECT_GT(*std::max_element(ring.begin(), ring.end()), brightest * 90 / 100) << "the other side is lit";
    EXPECT_GT(between, 250) << "the shadow's edge is soft";
}

TEST_F(ScreenshotTest, TheSameRunGivesTheSamePictureBytes) {
    // The shipped game: shadows, particles and UI included.
    std::string first = (folder_.Path() / "a.png").string(), second = (folder_.Path() / "b.png").string();
    std::string output;
    std::ofstream(folder_.Path() / "hold.txt") << "10 down 135 200\n";
    std::string common = "--size 270x480 --frames 130 --at-frame 120 --input '" + (folder_.Path() / "hold.txt").string() + "' ";
    std::filesystem::create_directories(folder_.Path() / "save-a");
    std::filesystem::create_directories(folder_.Path() / "save-b");
    ASSERT_EQ(RunGame(common + "--save-dir '" + (folder_.Path() / "save-a").string() + "' --screenshot '" + first + "'",
                      output), 0) << output;
    if (output.find("cannot create an offscreen GL context") != std::string::npos)
        GTEST_SKIP() << "no GL context here: " << output;
    ASSERT_EQ(RunGame(common + "--save-dir '" + (folder_.Path() / "save-b").string() + "' --screenshot '" + second + "'",
                      output), 0) << output;
    auto bytes = [](const std::string& path) {
        std::stringstream text;
        text << std::ifstream(path, std::ios::binary).rdbuf();
        return text.str();
    };
    std::string a = bytes(first), b = bytes(second);
    EXPECT_GT(a.size(), 1000u);
    EXPECT_TRUE(a == b) << "two runs of the same input drew different pictures";
}

}  // namespace

// A run-time mesh (MeshFilter) is drawn in its renderer's material instead of the primitive.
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

// The renderer's own primitive is a small sphere; the mesh of the filter, a 3 m box, covers most
// of the picture, its corners far outside the sphere.
constexpr const char* kScene = R"({ "nodes": [
  { "name": "Camera", "tag": "MainCamera", "position": [0, 0, -5], "components": [{ "type": "Camera" }] },
  { "name": "Box", "components": [
    { "type": "MeshFilter", "boxSize": [3, 3, 3], "boxDivisions": 3 },
    { "type": "MeshRenderer", "shape": "Sphere", "material": { "color": "#0000FF" } } ] }
] })";

TEST(RuntimeMeshScreenshot, TheFiltersMeshIsDrawnInTheRenderersMaterial) {
    squad_test::TempFolder folder;
    std::filesystem::create_directories(folder.Path() / "content/Scenes");
    std::ofstream(folder.Path() / "content/Scenes/Mesh.json") << kScene;
    const std::string png = (folder.Path() / "mesh.png").string();
    const std::filesystem::path log = folder.Path() / "run.log";
    const std::string command = "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy '" SQUAD_GAME_EXE "' --headless --content '" +
                                (folder.Path() / "content").string() + "' --save-dir '" + folder.Path().string() +
                                "' --scene Mesh --size 200x200 --frames 3 --screenshot '" + png + "' --at-frame 1 > '" +
                                log.string() + "' 2>&1";
    const int status = std::system(command.c_str());
    std::stringstream text;
    text << std::ifstream(log).rdbuf();
    const std::string output = text.str();
    if (output.find("cannot create an offscreen GL context") != std::string::npos)
        GTEST_SKIP() << "no GL context here: " << output;
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << output;
    int w = 0, h = 0, channels = 0;
    stbi_uc* data = stbi_load(png.c_str(), &w, &h, &channels, 3);
    ASSERT_NE(data, nullptr) << output;
    // 60 % of the way from the centre to the top-right corner: on the box, off the sphere.
    const stbi_uc* centre = data + (size_t(h / 2 - h * 3 / 10) * size_t(w) + size_t(w / 2 + w * 3 / 10)) * 3;
    const int r = centre[0], g = centre[1], b = centre[2];
    stbi_image_free(data);
    EXPECT_GT(b, 60) << r << "," << g << "," << b;
    EXPECT_LT(r, 40);
    EXPECT_LT(g, 40);
}

}  // namespace

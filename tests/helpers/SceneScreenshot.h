#pragma once
// One scene played by the game executable, headless, in its own content folder, and the picture
// of one of its frames read back: for tests that check what the renderer draws. A machine without
// an offscreen GL context gives `skipped` (the caller skips), with the game's output.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <stb_image.h>

#include "helpers/TempFolder.h"

namespace squad_test {

struct SceneShot {
    bool skipped = false;
    std::string output;
    int w = 0, h = 0;
    std::vector<unsigned char> rgb;
    // The pixel at (x right, y down).
    const unsigned char* Pixel(int x, int y) const { return rgb.data() + (size_t(y) * size_t(w) + size_t(x)) * 3; }
    // The pixel at fractions (x right, y down) of the picture.
    const unsigned char* At(float fx, float fy) const {
        return Pixel(std::min(w - 1, int(fx * float(w))), std::min(h - 1, int(fy * float(h))));
    }
};

// `sceneJson` as the scene "Shot" of a screen of `size` ("W x H" as "200x200"), run for `frames`
// frames and pictured at `atFrame`. A failed run or a missing picture is a test failure (and an
// empty `rgb`).
inline SceneShot ShootScene(const std::string& sceneJson, int frames = 3, int atFrame = 2, const std::string& size = "200x200") {
    TempFolder folder;
    std::filesystem::create_directories(folder.Path() / "content/Scenes");
    std::ofstream(folder.Path() / "content/Scenes/Shot.json") << sceneJson;
    const std::string png = (folder.Path() / "shot.png").string();
    const std::filesystem::path log = folder.Path() / "run.log";
    const std::string command = "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy '" SQUAD_GAME_EXE "' --headless --content '" +
                                (folder.Path() / "content").string() + "' --save-dir '" + folder.Path().string() +
                                "' --scene Shot --size " + size + " --frames " + std::to_string(frames) + " --screenshot '" +
                                png + "' --at-frame " + std::to_string(atFrame) + " > '" + log.string() + "' 2>&1";
    const int status = std::system(command.c_str());
    SceneShot shot;
    std::stringstream text;
    text << std::ifstream(log).rdbuf();
    shot.output = text.str();
    if (shot.output.find("cannot create an offscreen GL context") != std::string::npos) {
        shot.skipped = true;
        return shot;
    }
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << shot.output;
    int channels = 0;
    stbi_uc* data = stbi_load(png.c_str(), &shot.w, &shot.h, &channels, 3);
    if (!data) {
        ADD_FAILURE() << "no picture: " << shot.output;
        return shot;
    }
    shot.rgb.assign(data, data + size_t(shot.w) * size_t(shot.h) * 3);
    stbi_image_free(data);
    return shot;
}

}  // namespace squad_test

// The win popup as a player meets it, in the game executable run headless on screens of several
// shapes: its Next button is drawn on screen below the title, and a press at the pixels where it
// is drawn (not a press by node path) takes the game to the next level.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include <stb_image.h>

#include "helpers/GameProcess.h"
#include "helpers/TempFolder.h"

namespace {

constexpr const char* kDisplay = "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy";

struct ScreenSize {
    int width, height;
};

void PrintTo(const ScreenSize& s, std::ostream* os) { *os << s.width << "x" << s.height; }

struct Played {
    squad_test::GameRun process;
    nlohmann::json report;
};

// Plays level 0 headless at `size` with the input script `input`.
Played Play(const squad_test::TempFolder& folder, ScreenSize size, const std::string& input, int frames,
         const std::string& screenshot = "", int shotFrame = 0) {
    const std::string inputPath = (folder.Path() / "input.txt").string();
    const std::string reportPath = (folder.Path() / "report.json").string();
    std::ofstream(inputPath) << input;
    std::vector<std::string> args = {"--headless", "--frames", std::to_string(frames), "--level", "0", "--size",
                                     std::to_string(size.width) + "x" + std::to_string(size.height), "--save-dir",
                                     (folder.Path() / "saves").string(), "--input", inputPath, "--report", reportPath};
    if (!screenshot.empty()) {
        args.insert(args.end(), {"--screenshot", screenshot, "--at-frame", std::to_string(shotFrame)});
    }
    std::filesystem::remove_all(folder.Path() / "saves");
    Played run;
    run.process = squad_test::RunGame(args, kDisplay);
    std::stringstream text;
    text << std::ifstream(reportPath).rdbuf();
    run.report = nlohmann::json::parse(text.str(), nullptr, false);
    return run;
}

int64_t WinPopupOpenedAt(const nlohmann::json& report) {
    for (const auto& p : report["popups"])
        if (p["event"] == "opened" && p["type"] == "WinPopup") return p["frame"].get<int64_t>();
    return -1;
}

std::string Hold(ScreenSize size) { return "60 down " + std::to_string(size.width / 2) + " " + std::to_string(size.height / 2) + "\n"; }

class WinPopupPixels : public ::testing::TestWithParam<ScreenSize> {};

TEST_P(WinPopupPixels, NextIsDrawnBelowTheTitleAndAPressAtItsPixelsLoadsTheNextLevel) {
    const ScreenSize size = GetParam();
    squad_test::TempFolder folder;
    Played probe = Play(folder, size, Hold(size), 720);
    ASSERT_EQ(probe.process.exitCode, 0) << probe.process.output;
    const int64_t winAt = WinPopupOpenedAt(probe.report);
    ASSERT_GE(winAt, 0) << probe.process.output;

    // Where the authored layout puts the button on this screen: the reference layout scaled to
    // fit, centred; the button 220 units below the popup's centre, the title 230 above it.
    const float ppu = std::min(float(size.width) / 1080.0f, float(size.height) / 1920.0f);
    const int x = size.width / 2;
    const int buttonY = int(float(size.height) * 0.5f - 220 * ppu);  // screen pixels, y up
    const int titleY = int(float(size.height) * 0.5f + 230 * ppu);

    const int64_t releaseAt = winAt + 5, shotAt = winAt + 55, pressAt = winAt + 60;
    const std::string png = (folder.Path() / "win.png").string();
    std::string script = Hold(size) + std::to_string(releaseAt) + " up\n" + std::to_string(pressAt) + " down " +
                         std::to_string(x) + " " + std::to_string(buttonY) + "\n" + std::to_string(pressAt + 2) + " up\n";
    Played run = Play(folder, size, script, int(pressAt + 120), png, int(shotAt));
    if (run.process.output.find("cannot create an offscreen GL context") != std::string::npos)
        GTEST_SKIP() << "no GL context here: " << run.process.output;
    ASSERT_EQ(run.process.exitCode, 0) << run.process.output;

    int w = 0, h = 0, channels = 0;
    stbi_uc* data = stbi_load(png.c_str(), &w, &h, &channels, 3);
    ASSERT_NE(data, nullptr) << run.process.output;
    ASSERT_EQ(w, size.width);
    ASSERT_EQ(h, size.height);
    // Picture rows count from the top.
    auto greenAt = [&](int sx, int sy) {
        const stbi_uc* p = data + (size_t(h - 1 - sy) * size_t(w) + size_t(sx)) * 3;
        return p[1] > p[0] + 60 && p[1] > p[2] + 60;
    };
    // Left of the centre, clear of the button's white label.
    const int side = x - int(150 * ppu);
    const bool buttonThere = greenAt(side, buttonY), buttonAtTitle = greenAt(side, titleY);
    stbi_image_free(data);
    EXPECT_TRUE(buttonThere) << "the green Next button is drawn at (" << side << ", " << buttonY << ")";
    EXPECT_FALSE(buttonAtTitle) << "the title's place, above, shows no button";

    const auto& loads = run.report["levelLoads"];
    ASSERT_EQ(loads.size(), 2u) << "the press at the button's pixels goes on to the next level: " << run.report.dump();
    EXPECT_EQ(loads[1]["name"], "Tutorial2");
    EXPECT_GT(loads[1]["frame"].get<int64_t>(), pressAt);
}

// The dim behind a popup is a full-screen button: held under the pointer it keeps meeting the
// screen's edges (a held button shrinks, a tap catcher must not), so no bright scene shows at a border.
TEST(PopupDimPixels, APointerHeldOnTheDimLeavesNoUndimmedBorder) {
    const ScreenSize size{540, 960};
    squad_test::TempFolder folder;
    Played probe = Play(folder, size, Hold(size), 720);
    ASSERT_EQ(probe.process.exitCode, 0) << probe.process.output;
    const int64_t winAt = WinPopupOpenedAt(probe.report);
    ASSERT_GE(winAt, 0) << probe.process.output;
    const std::string png = (folder.Path() / "held.png").string();
    Played run = Play(folder, size, Hold(size), int(winAt + 40), png, int(winAt + 30));
    if (run.process.output.find("cannot create an offscreen GL context") != std::string::npos)
        GTEST_SKIP() << "no GL context here: " << run.process.output;
    ASSERT_EQ(run.process.exitCode, 0) << run.process.output;
    int w = 0, h = 0, channels = 0;
    stbi_uc* data = stbi_load(png.c_str(), &w, &h, &channels, 3);
    ASSERT_NE(data, nullptr) << run.process.output;
    // The dim lets 40% of the scene through: no channel of a dimmed pixel passes about 102.
    int brightAt = -1;
    for (int y = 0; y < h && brightAt < 0; ++y)
        for (int x : {0, 1, w - 2, w - 1})
            for (int c = 0; c < 3; ++c)
                if (data[(size_t(y) * size_t(w) + size_t(x)) * 3 + size_t(c)] > 110) brightAt = y;
    for (int x = 0; x < w && brightAt < 0; ++x)
        for (int y : {0, 1, h - 2, h - 1})
            for (int c = 0; c < 3; ++c)
                if (data[(size_t(y) * size_t(w) + size_t(x)) * 3 + size_t(c)] > 110) brightAt = y;
    stbi_image_free(data);
    EXPECT_EQ(brightAt, -1) << "an undimmed pixel at the picture's border, row " << brightAt;
}

INSTANTIATE_TEST_SUITE_P(Screens, WinPopupPixels,
                         ::testing::Values(ScreenSize{1080, 1920}, ScreenSize{960, 540}, ScreenSize{360, 640},
                                           ScreenSize{2560, 1440}),
                         [](const ::testing::TestParamInfo<ScreenSize>& size) {
                             return std::to_string(size.param.width) + "x" + std::to_string(size.param.height);
                         });

}  // namespace

/*
 * Draws one frame of the game into an offscreen framebuffer and writes it as a PNG. Create sets up
 * the hidden window, the framebuffer and the painter in that order, because the later two need the
 * window's GL context. AfterFrame waits for the chosen frame and then calls TakeNow, which can
 * also be called directly.
 */
#include "app/window/Screenshot.h"

#include <cstdlib>
#include <functional>

#include <stb_image_write.h>

#include "app/render/OffscreenTarget.h"
#include "app/window/FramePainter.h"
#include "app/window/GlWindow.h"
#include "platform/camera/Screen.h"

namespace app::window {

// Members are destroyed in reverse order, so the window, and with it the GL context, must stay
// first to outlive the target and the painter.
struct Screenshot::State {
    GlWindow window;
    render::OffscreenTarget target;
    FramePainter painter;
};

// Defined here because unique_ptr can delete State only where the type is complete.
Screenshot::~Screenshot() = default;

std::unique_ptr<Screenshot> Screenshot::Create(std::string path, int64_t atFrame, std::string& error) {
    // No window is ever shown: the offscreen driver needs no display (an explicit choice wins).
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    std::unique_ptr<Screenshot> shot(new Screenshot());
    shot->path_ = std::move(path);
    shot->atFrame_ = atFrame;
    shot->state_ = std::make_unique<State>();
    int w = platform::Screen::Width(), h = platform::Screen::Height();
    // The 64 x 64 window size does not affect the picture, which takes its size from the Screen
    // through the target.
    if (!shot->state_->window.Open("squad-run screenshot", 64, 64, false, error)) {
        error = "cannot create an offscreen GL context (" + error + ")";
        return nullptr;
    }
    if (!shot->state_->target.Create(w, h)) {
        error = "cannot create an offscreen GL framebuffer of " + std::to_string(w) + "x" + std::to_string(h);
        return nullptr;
    }
    if (!shot->state_->painter.Init(error)) {
        error = "cannot start the renderer (" + error + ")";
        return nullptr;
    }
    return shot;
}

bool Screenshot::AfterFrame(int64_t frame, std::string& error, void (*overlay)()) {
    if (taken_ || frame != atFrame_) return true;
    return TakeNow(error, overlay);
}

bool Screenshot::TakeNow(std::string& error, void (*overlay)()) {
    // Set before the work, so AfterFrame does not try again after a failed write.
    taken_ = true;
    render::OffscreenTarget& target = state_->target;
    target.Bind();
    std::function<void()> drawOverlay;
    if (overlay) drawOverlay = overlay;
    state_->painter.Paint(target.Width(), target.Height(), 1.0f / 60.0f, drawOverlay);
    std::vector<uint8_t> pixels = target.ReadPixels();
    // Opaque picture: the UI's blending leaves partial alpha in the framebuffer.
    for (size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255;
    if (!stbi_write_png(path_.c_str(), target.Width(), target.Height(), 4, pixels.data(), target.Width() * 4)) {
        error = "cannot write the screenshot to " + path_;
        return false;
    }
    return true;
}

}  // namespace app::window

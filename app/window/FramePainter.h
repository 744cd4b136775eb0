#pragma once
// One picture of the game: the scene through the main camera, then the UI over it, then an
// optional overlay. Shared by the window and by offscreen screenshots; needs a current GL context
// for its whole life.
#include <functional>
#include <string>

#include "app/render/SceneRenderer.h"
#include "app/uidraw/UiPainter.h"

namespace app::window {

class FramePainter {
public:
    bool Init(std::string& error) { return scene_.Init(error) && ui_.Init(error); }
    // Into the bound framebuffer of `width` x `height` pixels (the Screen's size).
    void Paint(int width, int height, float dt, const std::function<void()>& overlay = {}) {
        ui_.Build(width, height, dt, overlay);
        scene_.Render(width, height, ui_.Covered(), ui_.SceneBrightness());
        ui_.Draw(width, height);
    }

private:
    render::SceneRenderer scene_;
    uidraw::UiPainter ui_;
};

}  // namespace app::window

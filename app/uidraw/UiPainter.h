#pragma once
// Draws the UI of the current engine over the rendered scene with Dear ImGui: every active
// canvas, world-space ones first, each group lowest sorting order first (equal orders in scene
// order), then an optional overlay
// the caller builds with ImGui calls. Owns the ImGui context and its GL back end; needs the GL
// context current for its whole life. ImGui gets no input events: it only draws.
#include <functional>
#include <string>
#include <vector>

#include "app/uidraw/DrawDataRenderer.h"
#include "app/uidraw/SpriteCache.h"
#include "app/uidraw/WidgetPainter.h"

struct ImGuiContext;

namespace app::uidraw {

class UiPainter {
public:
    UiPainter() = default;
    ~UiPainter();
    UiPainter(const UiPainter&) = delete;
    UiPainter& operator=(const UiPainter&) = delete;

    // False with the reason in `error` when the GL back end cannot start.
    bool Init(std::string& error);
    // Lays out the frame's interface for a framebuffer of `width` x `height` pixels; `dt` feeds
    // ImGui's clock. Draws nothing yet: the scene is drawn first, knowing what the interface covers.
    void Build(int width, int height, float dt, const std::function<void()>& overlay = {});
    // The parts of the window that the built interface paints over with opaque colour.
    const std::vector<render::CoveredRect>& Covered() const { return covered_; }
    // The factor for the scene's colours: below 1 under an open popup's dimmed background, which
    // the interface leaves to the scene renderer (see ScreenVeils.h).
    float SceneBrightness() const { return sceneBrightness_; }
    // Draws the built interface into the bound framebuffer.
    void Draw(int width, int height);

private:
    ImGuiContext* context_ = nullptr;
    bool backend_ = false;
    UiFonts fonts_;
    SpriteCache sprites_;
    DrawDataRenderer renderer_;
    std::vector<render::CoveredRect> covered_;
    ScreenVeils veils_;
    float sceneBrightness_ = 1.0f;
};

}  // namespace app::uidraw

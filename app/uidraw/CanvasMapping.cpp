#include "app/uidraw/CanvasMapping.h"

#include <algorithm>
#include <cmath>

#include "platform/camera/Camera.h"
#include "platform/camera/Screen.h"
#include "platform/core/SceneNode.h"
#include "platform/ui/Canvas.h"

namespace app::uidraw {

float CanvasMapping::Scale() const { return std::sqrt(axisX.x * axisX.x + axisX.y * axisX.y); }

void CanvasMapping::MapRect(const platform::Rect& r, ImVec2& min, ImVec2& max) const {
    ImVec2 a = Map({r.x, r.y}), b = Map({r.x + r.width, r.y + r.height});
    min = {std::min(a.x, b.x), std::min(a.y, b.y)};
    max = {std::max(a.x, b.x), std::max(a.y, b.y)};
}

std::optional<CanvasMapping> CanvasMapping::For(const platform::Canvas& canvas) {
    CanvasMapping m;
    const float screenHeight = float(platform::Screen::Height());
    if (canvas.renderMode == platform::CanvasRenderMode::ScreenSpace) {
        // Canvas units are y up from the bottom-left corner; window pixels y down from the top.
        float ppu = canvas.PixelsPerUnit();
        m.origin = {0, screenHeight};
        m.axisX = {ppu, 0};
        m.axisY = {0, -ppu};
        return m;
    }
    const platform::Camera* camera = platform::Camera::Main();
    if (!camera) return std::nullopt;
    const platform::SceneNode& node = canvas.Node();
    platform::Rect rect = canvas.CanvasRect();
    platform::Vec2 pivot{0.5f, 0.5f};
    if (auto* rt = node.GetComponent<platform::RectTransform>()) pivot = rt->pivot;
    // Canvas units to the node's local plane: x right, y up, centred on the pivot.
    auto toWindow = [&](platform::Vec2 u, bool& behind) {
        platform::Vec3 local{u.x - pivot.x * rect.width, u.y - pivot.y * rect.height, 0};
        platform::Vec3 s = camera->WorldToScreenPoint(node.TransformPoint(local));
        behind = behind || s.z <= camera->nearClipPlane;
        return ImVec2{s.x, screenHeight - s.y};
    };
    bool behind = false;
    ImVec2 centre = toWindow({rect.width * 0.5f, rect.height * 0.5f}, behind);
    ImVec2 right = toWindow({rect.width * 0.5f + 1, rect.height * 0.5f}, behind);
    ImVec2 up = toWindow({rect.width * 0.5f, rect.height * 0.5f + 1}, behind);
    if (behind) return std::nullopt;
    // A billboard: keep the on-screen size of one canvas unit, drop the turn and the skew.
    float ux = std::hypot(right.x - centre.x, right.y - centre.y);
    float uy = std::hypot(up.x - centre.x, up.y - centre.y);
    m.axisX = {ux, 0};
    m.axisY = {0, -uy};
    m.origin = {centre.x - ux * rect.width * 0.5f, centre.y + uy * rect.height * 0.5f};
    return m;
}

}  // namespace app::uidraw

/*
 * Shows a smoothed frame time and a few game figures in a small ImGui window. AddFrameTime feeds
 * the average; Build pulls the game figures from the process-wide source each time it draws, and
 * does nothing while hidden.
 */
#include "app/window/DebugOverlay.h"

#include <string>

#include <imgui.h>

namespace app::window {

namespace {
// A static inside the function exists from its first use, so the source can be set during static
// initialisation too.
std::function<OverlayInfo()>& Source() {
    static std::function<OverlayInfo()> source;
    return source;
}

std::string OrDash(int value) { return value < 0 ? "-" : std::to_string(value); }
}  // namespace

void SetOverlayInfoSource(std::function<OverlayInfo()> source) { Source() = std::move(source); }

void DebugOverlay::AddFrameTime(double seconds) {
    // The first sample is taken whole, later ones count a tenth: 10 ms followed by 20 ms gives 11.
    double ms = seconds * 1000.0;
    // A short moving average keeps the number readable.
    frameMs_ = frameMs_ <= 0 ? ms : frameMs_ * 0.9 + ms * 0.1;
}

void DebugOverlay::Build() const {
    if (!visible_) return;
    OverlayInfo info = Source() ? Source()() : OverlayInfo{};
    ImGui::SetNextWindowPos({8, 8});
    ImGui::SetNextWindowBgAlpha(0.6f);
    ImGuiWindowFlags flags = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoInputs |
                             ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoFocusOnAppearing | ImGuiWindowFlags_NoNav;
    if (ImGui::Begin("##debug-overlay", nullptr, flags)) {
        ImGui::SetWindowFontScale(0.4f);
        ImGui::Text("frame %.1f ms (%.0f fps)", frameMs_, frameMs_ > 0 ? 1000.0 / frameMs_ : 0.0);
        ImGui::Text("units alive %s", OrDash(info.unitsAlive).c_str());
        const std::string level = OrDash(info.levelIndex) + (info.levelName.empty() ? "" : " " + info.levelName);
        ImGui::Text("level %s", level.c_str());
    }
    // ImGui wants End after every Begin, even one that returned false.
    ImGui::End();
}

}  // namespace app::window

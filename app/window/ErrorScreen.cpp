/*
 * Draws content failures as ImGui panels from the top of the window, so it has to be called inside
 * an ImGui frame. The two message functions differ only in the Panel they fill in: one covers the
 * whole window opaquely, the other the upper 45% with a slightly see-through background.
 * DrawLoadFailureScreen shows the first kind once a load failure is recorded.
 */
#include "app/window/ErrorScreen.h"

#include <algorithm>

#include <imgui.h>

#include "framework/diagnostics/LoadFailure.h"

namespace app::window {

namespace {

struct Panel {
    const char* id;
    const char* title;
    const char* footer;
    float heightShare;  // of the window, from the top
    ImU32 background;
};

void DrawPanel(const Panel& panel, const std::string& message) {
    const ImVec2 display = ImGui::GetIO().DisplaySize;
    const ImVec2 size{display.x, display.y * panel.heightShare};
    ImGui::SetNextWindowPos({0, 0});
    ImGui::SetNextWindowSize(size);
    ImGui::PushStyleColor(ImGuiCol_WindowBg, panel.background);
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, {size.x * 0.06f, size.y * 0.08f});
    const ImGuiWindowFlags flags = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoInputs | ImGuiWindowFlags_NoSavedSettings |
                                   ImGuiWindowFlags_NoFocusOnAppearing | ImGuiWindowFlags_NoNav | ImGuiWindowFlags_NoMove;
    if (ImGui::Begin(panel.id, nullptr, flags)) {
        // The UI font is large (it serves the canvas); about 26 em fit across any window.
        ImGui::SetWindowFontScale(1.0f);
        // GetFontSize includes the window's scale, so the scale is reset to 1 first; otherwise the
        // previous frame's result would feed into this one. A 48 pixel font in a window 624 wide
        // gives 624 / 1248 = 0.5.
        ImGui::SetWindowFontScale(std::clamp(size.x / (ImGui::GetFontSize() * 26.0f), 0.15f, 1.0f));
        ImGui::PushTextWrapPos(0.0f);
        ImGui::TextColored({1.0f, 0.78f, 0.35f, 1.0f}, "%s", panel.title);
        ImGui::Spacing();
        // Printed unformatted, so a percent sign in the message stays text.
        ImGui::TextUnformatted(message.c_str());
        ImGui::Spacing();
        ImGui::TextColored({0.8f, 0.8f, 0.8f, 1.0f}, "%s", panel.footer);
        ImGui::PopTextWrapPos();
    }
    ImGui::End();
    // Popped whatever Begin returned, since both pushes came before it.
    ImGui::PopStyleVar();
    ImGui::PopStyleColor();
}

}  // namespace

void DrawErrorScreen(const std::string& message) {
    DrawPanel({"##error-screen", "The game cannot go on: a level cannot be loaded.",
               "Fix the content named above and start the game again (Esc closes).", 1.0f, IM_COL32(48, 16, 20, 255)},
              message);
}

void DrawReloadErrorOverlay(const std::string& message) {
    DrawPanel({"##reload-error", "A changed content file cannot be loaded; the game goes on as it was.",
               "Save the file mended and it is loaded at once.", 0.45f, IM_COL32(48, 16, 20, 225)},
              message);
}

void DrawLoadFailureScreen() {
    if (framework::LoadFailure::Happened()) DrawErrorScreen(framework::LoadFailure::Message());
}

}  // namespace app::window

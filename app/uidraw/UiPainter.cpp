/*
 * Runs one ImGui context as a drawing surface for the engine's canvases, in two steps per frame.
 * Init creates the context, loads the fonts and starts the GL parts, and has to succeed before a
 * frame is built. Build sorts the active canvases, lets one WidgetPainter put them into the
 * background draw list and closes the ImGui frame; Draw later hands the finished draw data to the
 * renderer. Build also refreshes the covered rectangles and the scene brightness, so both are
 * meant to be read between the two calls.
 */
#include "app/uidraw/UiPainter.h"

#include <algorithm>
#include <filesystem>
#include <vector>

#include <imgui.h>
#include <backends/imgui_impl_opengl3.h>

#include "app/render/Gl.h"

#include "platform/camera/Screen.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"

namespace app::uidraw {

namespace {

// Large enough that texts of every size read well when scaled down from it.
constexpr float kAtlasFontPixels = 48.0f;

// The first candidate that is a regular file wins, and null means none was found. The error_code
// overload makes a failed lookup count as "not there" instead of throwing.
ImFont* LoadFont(ImGuiIO& io, std::initializer_list<const char*> candidates) {
    for (const char* path : candidates) {
        std::error_code ec;
        if (std::filesystem::is_regular_file(path, ec)) return io.Fonts->AddFontFromFileTTF(path, kAtlasFontPixels);
    }
    return nullptr;
}

}  // namespace

UiPainter::~UiPainter() {
    if (!context_) return;
    ImGui::SetCurrentContext(context_);
    // The back end keeps its state inside the context, so it is shut down while that context is
    // current and still alive.
    if (backend_) ImGui_ImplOpenGL3_Shutdown();
    ImGui::DestroyContext(context_);
}

bool UiPainter::Init(std::string& error) {
    IMGUI_CHECKVERSION();
    context_ = ImGui::CreateContext();
    ImGui::SetCurrentContext(context_);
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;  // nothing of the UI drawing is kept between runs
    io.LogFilename = nullptr;
    fonts_.regular = LoadFont(io, {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                                   "/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf"});
    fonts_.bold = LoadFont(io, {"/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
                                "/usr/share/fonts/truetype/liberation/LiberationSans-Bold.ttf"});
    if (!fonts_.regular) {
        ImFontConfig config;
        config.SizePixels = 26;
        fonts_.regular = io.Fonts->AddFontDefault(&config);
    }
    // With this fallback both fonts are set after Init, even on a machine with none of the listed
    // files.
    if (!fonts_.bold) fonts_.bold = fonts_.regular;
    ImGui::StyleColorsDark();
#ifdef __EMSCRIPTEN__
    constexpr const char* kGlslVersion = "#version 300 es";  // WebGL 2
#else
    constexpr const char* kGlslVersion = "#version 330 core";
#endif
    if (!ImGui_ImplOpenGL3_Init(kGlslVersion)) {
        error = "the UI drawing back end could not start";
        return false;
    }
    // Set before the renderer starts, so the destructor still shuts the back end down when
    // renderer_.Init fails.
    backend_ = true;
    return renderer_.Init(error);
}

void UiPainter::Build(int width, int height, float dt, const std::function<void()>& overlay) {
    ImGui::SetCurrentContext(context_);
    covered_.clear();
    veils_.Clear();
    ImGuiIO& io = ImGui::GetIO();
    io.DisplaySize = {float(width), float(height)};
    io.DisplayFramebufferScale = {1, 1};
    io.DeltaTime = dt > 0 ? dt : 1.0f / 60.0f;
    io.MousePos = {-1e6f, -1e6f};  // ImGui takes no input: keep its windows from reacting
    ImGui_ImplOpenGL3_NewFrame();
    ImGui::NewFrame();

    if (platform::Engine::HasCurrent()) {
        std::vector<platform::Canvas*> canvases;
        for (platform::Canvas* c : platform::Engine::Current().FindObjectsOfType<platform::Canvas>())
            if (c->IsActiveAndEnabled()) canvases.push_back(c);
        // Canvases in the scene lie under the screen's overlays, whatever their order.
        auto layer = [](const platform::Canvas* c) { return c->renderMode == platform::CanvasRenderMode::WorldSpace ? 0 : 1; };
        // A world-space canvas of order 5 still comes before a screen canvas of order 0, because
        // the layer is compared first.
        std::stable_sort(canvases.begin(), canvases.end(), [&](const platform::Canvas* a, const platform::Canvas* b) {
            if (layer(a) != layer(b)) return layer(a) < layer(b);
            return a->sortingOrder < b->sortingOrder;
        });
        platform::Vec2 p = platform::Input::PointerPosition();
        // The pointer's y counts up from the bottom while ImGui counts down: at height 720, y 700
        // becomes 20.
        ImVec2 pointer{p.x, float(platform::Screen::Height()) - p.y};
        WidgetPainter painter(*ImGui::GetBackgroundDrawList(), sprites_, fonts_, pointer, platform::Input::PointerHeld(),
                              covered_, veils_);
        for (const platform::Canvas* c : canvases) painter.DrawCanvas(*c);
    }
    // Runs after the last canvas, when every veil has been offered, and before Render closes the
    // list.
    sceneBrightness_ = veils_.Apply(*ImGui::GetBackgroundDrawList());
    if (overlay) overlay();
    ImGui::Render();
}

void UiPainter::Draw(int width, int height) {
    ImGui::SetCurrentContext(context_);
    // The draw data is null until a first Build has rendered a frame.
    if (const ImDrawData* data = ImGui::GetDrawData()) renderer_.Render(*data, width, height);
}

}  // namespace app::uidraw

#pragma once
// An SDL2 window with an OpenGL 3.3 core context made current. Visible and resizable for play,
// or hidden (with the "offscreen" video driver: no display needed) for screenshots. Owns the SDL
// video subsystem while it lives.
#include <string>

struct SDL_Window;

namespace app::window {

class GlWindow {
public:
    GlWindow() = default;
    ~GlWindow();
    GlWindow(const GlWindow&) = delete;
    GlWindow& operator=(const GlWindow&) = delete;

    // `width` x `height`: window size in window points. False with the reason in `error`
    // (no video driver, no GL 3.3 context …).
    bool Open(const char* title, int width, int height, bool visible, std::string& error);

    SDL_Window* Handle() const { return window_; }
    // Size in pixels of the GL drawable (larger than the window on high-density displays).
    void DrawableSize(int& width, int& height) const;
    // Size of the window in window points (mouse coordinates).
    void WindowSize(int& width, int& height) const;
    void Swap() const;

private:
    bool video_ = false;
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
};

}  // namespace app::window

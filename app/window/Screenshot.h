#pragma once
// The headless run's screenshot (--screenshot FILE --at-frame N): a hidden window on the
// offscreen video driver gives a GL context without any display; the scene and UI are drawn
// at the Screen's size into an offscreen framebuffer and written as a PNG once frame N has run
// (N = 0: before the first frame). The run goes on as usual afterwards.
#include <cstdint>
#include <memory>
#include <string>

namespace app::window {

class Screenshot {
public:
    // Opens the GL context now (so a missing one is reported before the run starts). Null, with
    // the reason in `error`, when no GL context can be had.
    static std::unique_ptr<Screenshot> Create(std::string path, int64_t atFrame, std::string& error);
    ~Screenshot();

    // Call once before the first frame (with 0) and after every frame with the frame count.
    // Returns false, with the reason in `error`, when the picture was due and could not be written.
    // `overlay` (may be null) draws over the UI, as the window's overlays do.
    bool AfterFrame(int64_t frame, std::string& error, void (*overlay)() = nullptr);
    // Takes the picture now, whatever frame is due (a run that ends early with something to show).
    bool TakeNow(std::string& error, void (*overlay)() = nullptr);
    bool Taken() const { return taken_; }
    const std::string& Path() const { return path_; }
    int64_t AtFrame() const { return atFrame_; }

private:
    struct State;
    Screenshot() = default;
    std::unique_ptr<State> state_;
    std::string path_;
    int64_t atFrame_ = 0;
    bool taken_ = false;
};

}  // namespace app::window

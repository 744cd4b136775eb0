#pragma once
// A colour + depth framebuffer of a fixed size for pictures that never reach a window, drawn with
// multisampling (smooth edges like the window's), and its pixels read back as rows from the top
// (the order picture files use).
#include <cstdint>
#include <vector>

#include "app/render/Gl.h"

namespace app::render {

class OffscreenTarget {
public:
    OffscreenTarget() = default;
    ~OffscreenTarget();
    OffscreenTarget(const OffscreenTarget&) = delete;
    OffscreenTarget& operator=(const OffscreenTarget&) = delete;

    // False when the GL context cannot make a complete framebuffer of that size. `samples` per
    // pixel are capped by what the driver offers; 0 or 1 draws without multisampling.
    bool Create(int width, int height, int samples = 4);
    void Bind() const;
    // RGBA bytes, width * height * 4, first row at the top.
    std::vector<uint8_t> ReadPixels() const;
    int Width() const { return width_; }
    int Height() const { return height_; }

private:
    GLuint framebuffer_ = 0, color_ = 0, depth_ = 0;
    GLuint resolve_ = 0, resolveColor_ = 0;  // single-sampled copy for reading
    int width_ = 0, height_ = 0, samples_ = 0;
};

}  // namespace app::render

#pragma once
// The background behind everything: a vertical gradient by the view ray's elevation, from the
// render settings' sky colour (far above and far below the horizon) to a light horizon colour
// (the fog colour while fog is on, so the far end of the track melts into it).
#include <string>
#include <vector>

#include "app/render/CameraView.h"
#include "app/render/GlProgram.h"
#include "app/render/SkyTiles.h"

namespace app::render {

class SkyPass {
public:
    SkyPass() = default;
    ~SkyPass();
    SkyPass(const SkyPass&) = delete;
    SkyPass& operator=(const SkyPass&) = delete;

    bool Init(std::string& error);
    // At the far plane of the bound `width` x `height` framebuffer, behind what its depth already
    // holds (it fills what the opaque meshes left), in the `runs` that may show it; writes no depth.
    void Draw(const CameraView& view, float fovYDeg, float aspect, const std::vector<SkyRun>& runs, int width, int height);

private:
    GlProgram program_;
    GLuint vao_ = 0, vbo_ = 0;
    std::vector<float> corners_;  // the runs' triangles, reused from frame to frame
    GLint uForward_ = -1, uRight_ = -1, uUp_ = -1, uTop_ = -1, uHorizon_ = -1;
};

}  // namespace app::render

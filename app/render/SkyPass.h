#pragma once
// The background behind everything: a vertical gradient by the view ray's elevation, from the
// render settings' sky colour (far above and far below the horizon) to a light horizon colour
// (the fog colour while fog is on, so the far end of the track melts into it).
#include <string>

#include "app/render/CameraView.h"
#include "app/render/GlProgram.h"

namespace app::render {

class SkyPass {
public:
    SkyPass() = default;
    ~SkyPass();
    SkyPass(const SkyPass&) = delete;
    SkyPass& operator=(const SkyPass&) = delete;

    bool Init(std::string& error);
    // At the far plane of the bound framebuffer, behind what its depth already holds (it fills
    // what the opaque meshes left); writes no depth.
    void Draw(const CameraView& view, float fovYDeg, float aspect);

private:
    GlProgram program_;
    GLuint vao_ = 0;
    GLint uForward_ = -1, uRight_ = -1, uUp_ = -1, uTop_ = -1, uHorizon_ = -1;
};

}  // namespace app::render

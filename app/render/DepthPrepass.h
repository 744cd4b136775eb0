#pragma once
// The scene's depth as the camera sees it, in a texture that the effect pass samples (soft
// particles): the opaque meshes drawn once more, depth only, into a framebuffer of the screen's
// size. Run only for a camera that asks for it (platform::Camera::depthTexture), so the others pay
// nothing. The texture holds window depth in [0, 1] (1 where only sky is seen), read unfiltered.
#include <string>

#include "app/render/CameraView.h"
#include "app/render/DrawList.h"
#include "app/render/GlProgram.h"

namespace app::render {

class DepthPrepass {
public:
    DepthPrepass() = default;
    ~DepthPrepass();
    DepthPrepass(const DepthPrepass&) = delete;
    DepthPrepass& operator=(const DepthPrepass&) = delete;

    bool Init(std::string& error);
    // Draws the opaque items of `list` at `width` x `height` pixels; leaves the framebuffer
    // binding and viewport to the caller.
    void Draw(const CameraView& view, const DrawList& list, int width, int height, const PrimitiveMeshes& meshes);
    GLuint Texture() const { return depth_; }

private:
    void Resize(int width, int height);
    GlProgram program_;
    GLint uModel_ = -1, uViewProj_ = -1;
    GLuint framebuffer_ = 0, depth_ = 0;
    int width_ = 0, height_ = 0;
};

}  // namespace app::render

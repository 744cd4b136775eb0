#pragma once
// The scene's depth as the camera sees it, in a texture that the effect pass samples (soft
// particles), for a camera that asks for it (platform::Camera::depthTexture); other cameras pay
// nothing. The depth buffer the colour pass has just filled with the opaque meshes is copied into
// the texture; where the driver cannot copy it (a window depth format it will not blit), the
// opaque meshes are drawn once more, depth only, instead. Either way the texture holds window
// depth in [0, 1] (1 where only sky is seen) at the target's size, read unfiltered.
#include <string>

#include "app/render/CameraView.h"
#include "app/render/DepthOnlyDraw.h"
#include "app/render/DrawList.h"
#include "app/render/Gl.h"

namespace app::render {

class DepthCapture {
public:
    DepthCapture() = default;
    ~DepthCapture();
    DepthCapture(const DepthCapture&) = delete;
    DepthCapture& operator=(const DepthCapture&) = delete;

    bool Init(std::string& error);
    // After the opaque meshes were drawn into `source` (a framebuffer name, 0 for the window's) at
    // `width` x `height` pixels with `view`. Leaves the framebuffer bindings and the viewport to
    // the caller. Returns the texture.
    GLuint Capture(GLuint source, int width, int height, const CameraView& view, const DrawList& list,
                   const PrimitiveMeshes& meshes);

private:
    struct Target {
        GLuint framebuffer = 0, texture = 0;
        GLenum format = 0;
        int width = 0, height = 0;
    };
    // (Re)allocates `t` for `format` at the size; false when the framebuffer is not complete.
    static bool Prepare(Target& t, GLenum format, int width, int height);
    bool Copy(GLuint source, int width, int height);
    void Draw(int width, int height, const CameraView& view, const DrawList& list, const PrimitiveMeshes& meshes);

    DepthOnlyDraw scene_;
    Target copied_, drawn_;
    bool copyRefused_ = false;  // the driver would not copy this target's depth: draw it from now on
};

}  // namespace app::render

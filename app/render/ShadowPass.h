#pragma once
// Renders the depth of the shadow casters as the sun sees them into a depth texture that the
// colour pass compares against with hardware filtering (sampler2DShadow).
#include <string>

#include "app/render/DepthOnlyDraw.h"
#include "app/render/DrawList.h"
#include "app/render/ShadowFrustum.h"

namespace app::render {

class ShadowPass {
public:
    ShadowPass() = default;
    ~ShadowPass();
    ShadowPass(const ShadowPass&) = delete;
    ShadowPass& operator=(const ShadowPass&) = delete;

    bool Init(std::string& error);
    // Draws the opaque casters of `list`; leaves the framebuffer binding and viewport to the caller.
    void Draw(const DrawList& list, const ShadowFrustum& frustum, int mapSize, const PrimitiveMeshes& meshes);
    GLuint DepthTexture() const { return depth_; }

private:
    void Resize(int mapSize);
    DepthOnlyDraw casters_;
    GLuint framebuffer_ = 0, depth_ = 0;
    int size_ = 0;
};

}  // namespace app::render

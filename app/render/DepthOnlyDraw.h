#pragma once
// Draws opaque meshes into the bound framebuffer's depth alone (colour writes off, no blending),
// with one small program: the shadow pass draws the casters as the sun sees them, the depth
// capture's fallback the scene as the camera sees it.
#include <string>
#include <vector>

#include "app/render/DrawList.h"
#include "app/render/GlProgram.h"
#include "app/render/Matrix4.h"

namespace app::render {

class DepthOnlyDraw {
public:
    bool Init(std::string& error);
    // `castersOnly` skips items that cast no shadow; `cullBackFaces` leaves out the far side of
    // closed meshes (it never shows in the depth nearest the eye). `pixelsHigh`, the target's
    // height, sizes the spheres' facets.
    void Draw(const Matrix4& viewProjection, const std::vector<DrawItem>& items, const PrimitiveMeshes& meshes,
              bool castersOnly, bool cullBackFaces, float pixelsHigh) const;

private:
    GlProgram program_;
    GLint uModel_ = -1, uViewProj_ = -1;
};

}  // namespace app::render

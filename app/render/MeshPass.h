#pragma once
// Draws every visible MeshRenderer of the current engine flat-shaded in its material colour:
// one light from above, the ambient colour and distance fog of RenderSettings. Opaque renderers
// first, then the see-through ones (transparent materials or alpha below 1) from far to near.
#include <string>

#include "app/render/CameraView.h"
#include "app/render/GlProgram.h"
#include "app/render/PrimitiveMeshes.h"

namespace app::render {

class MeshPass {
public:
    // Needs a current GL context. False with the reason in `error` when the shaders fail.
    bool Init(std::string& error);
    void Draw(const CameraView& view);

private:
    GlProgram program_;
    PrimitiveMeshes meshes_;
    GLint uModel_ = -1, uNormal_ = -1, uViewProj_ = -1, uColor_ = -1, uCamera_ = -1, uAmbient_ = -1;
    GLint uFogColor_ = -1, uFogMode_ = -1, uFogParams_ = -1, uLight_ = -1;
};

}  // namespace app::render

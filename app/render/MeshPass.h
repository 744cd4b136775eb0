#pragma once
// Draws the frame's meshes in their materials: a warm sun with filtered shadows from the shadow
// map, a hemispheric ambient, a soft highlight by gloss, a rim light, emission, patterns and the
// distance fog of RenderSettings. Opaque items first, then the see-through ones far to near.
#include <string>

#include "app/render/CameraView.h"
#include "app/render/CustomMeshes.h"
#include "app/render/DrawList.h"
#include "app/render/GlProgram.h"
#include "app/render/ShadowFrustum.h"

namespace app::render {

class MeshPass {
public:
    // Needs a current GL context. False with the reason in `error` when the shaders fail.
    bool Init(std::string& error);
    // `shadowMap`: a depth texture drawn with `frustum`, or 0 for no shadows.
    void Draw(const CameraView& view, const DrawList& list, GLuint shadowMap, const ShadowFrustum& frustum);
    const PrimitiveMeshes& Meshes() const { return meshes_; }

private:
    GlProgram program_;
    PrimitiveMeshes meshes_;
    CustomMeshes custom_;
    GLint uModel_ = -1, uNormal_ = -1, uViewProj_ = -1, uExtent_ = -1, uColor_ = -1, uCamera_ = -1;
    GLint uSunDir_ = -1, uSunColor_ = -1, uAmbientSky_ = -1, uAmbientGround_ = -1;
    GLint uFogColor_ = -1, uFogMode_ = -1, uFogParams_ = -1;
    GLint uShadowMap_ = -1, uLightViewProj_ = -1, uShadowOn_ = -1, uShadowTexel_ = -1, uNormalOffset_ = -1;
    GLint uSurface_ = -1, uPattern_ = -1, uPatternColor_ = -1;
};

}  // namespace app::render

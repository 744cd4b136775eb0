#pragma once
// Draws the frame's meshes in their materials: a warm sun with filtered shadows from the shadow
// map, a hemispheric ambient, a soft highlight by gloss, a rim light, emission, patterns and the
// distance fog of RenderSettings. Opaque items first, then the see-through ones far to near, so
// that whatever the frame draws between the two (the sky) only fills what the opaque ones left.
#include <array>
#include <memory>
#include <string>

#include "app/render/CameraView.h"
#include "app/render/DrawList.h"
#include "app/render/DriverProfile.h"
#include "app/render/GlProgram.h"
#include "app/render/ItemShading.h"
#include "app/render/ShadowFrustum.h"

namespace app::render {

class MeshPass {
public:
    // Needs a current GL context; `profile` is its driver's. False with the reason in `error`
    // when the shaders fail.
    bool Init(const DriverProfile& profile, std::string& error);
    // `shadowMap`: a depth texture drawn with `frustum`, or 0 for no shadows.
    void DrawOpaque(const CameraView& view, const DrawList& list, GLuint shadowMap, const ShadowFrustum& frustum);
    void DrawSeeThrough(const CameraView& view, const DrawList& list, GLuint shadowMap, const ShadowFrustum& frustum);
    const PrimitiveMeshes& Meshes() const { return meshes_; }

private:
    // One program of the mesh shader, built for one set of features, with its uniforms.
    struct Variant {
        GlProgram program;
        bool failed = false;
        unsigned frame = 0;  // the last frame whose uniforms it holds
        GLint uModel = -1, uNormal = -1, uViewProj = -1, uExtent = -1, uColor = -1, uCamera = -1;
        GLint uSunDir = -1, uSunColor = -1, uAmbientSky = -1, uAmbientGround = -1, uFogColor = -1, uFogParams = -1, uBrightness = -1;
        GLint uShadowMap = -1, uLightViewProj = -1, uShadowTexel = -1, uNormalOffset = -1;
        GLint uSurface = -1, uPattern = -1, uPatternColor = -1;
    };
    int KeyOf(int fogMode, bool shadows, const platform::Material& material, ItemShading shading) const;
    // Built on first use; null (with the reason in `error` the first time) when it does not build.
    Variant* VariantFor(int key, std::string& error);
    void DrawItems(const CameraView& view, const std::vector<DrawItem>& items, GLuint shadowMap, const ShadowFrustum& frustum,
                   bool cullBackFaces);

    std::array<std::unique_ptr<Variant>, 1024> variants_;
    DriverProfile profile_;  // what the driver affords: per-vertex light, shadow lookups, hand-overs
    PrimitiveMeshes meshes_;
    unsigned frame_ = 0;
};

}  // namespace app::render

#pragma once
// Draws the level as the main camera (platform::Camera::Main()) sees it into the bound GL
// framebuffer: the sun's shadow map, the opaque meshes, the sky gradient behind them, the
// see-through meshes, then particles and lines. A camera that renders a depth texture
// (Camera::depthTexture) also gets the depth of its opaque meshes captured after the colour pass
// has drawn them, which makes its particles soft.
// With no camera only the sky colour is drawn. Needs a current GL 3.3 context for its whole life.
#include <string>
#include <vector>

#include "app/render/CoveredRect.h"
#include "app/render/DepthCapture.h"
#include "app/render/DrawList.h"
#include "app/render/EffectPass.h"
#include "app/render/MeshPass.h"
#include "app/render/ShadowPass.h"
#include "app/render/SkyPass.h"

namespace app::render {

class SceneRenderer {
public:
    // False with the reason in `error` when the shaders do not build.
    bool Init(std::string& error);
    // `width` x `height`: the framebuffer's size in pixels (the Screen's size). Nothing is shaded
    // in the `covered` parts, which the caller paints over afterwards. Every colour is scaled by
    // `brightness`.
    void Render(int width, int height, const std::vector<CoveredRect>& covered = {}, float brightness = 1);

private:
    SkyPass sky_;
    ShadowPass shadows_;
    MeshPass meshes_;
    DepthCapture depth_;
    EffectPass effects_;
    DrawList list_;
    SkyTiles skyTiles_;  // where this frame's sky may show
    int shadowMapLimit_ = 4096;  // the driver's profile: texels a side of the shadow map at most
};

}  // namespace app::render

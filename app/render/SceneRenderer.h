#pragma once
// Draws the level as the main camera (platform::Camera::Main()) sees it into the bound GL
// framebuffer: the sky colour, the primitives, then particles and lines. With no camera only the
// sky is drawn. Needs a current GL 3.3 context for its whole life.
#include <string>

#include "app/render/EffectPass.h"
#include "app/render/MeshPass.h"

namespace app::render {

class SceneRenderer {
public:
    // False with the reason in `error` when the shaders do not build.
    bool Init(std::string& error);
    // `width` x `height`: the framebuffer's size in pixels (the Screen's size).
    void Render(int width, int height);

private:
    MeshPass meshes_;
    EffectPass effects_;
};

}  // namespace app::render

#pragma once
// Draws the current engine's particle effects (camera-facing soft discs, squares or tumbling
// confetti strips that shrink and fade with age) and line renderers (camera-facing ribbons). A line
// that a LaserBeamEffect lists is as wide as the beam's width factor and glows: a soft added halo
// around a bright core. Blended particles first, then the added light.
// Given the scene's depth (a camera that renders a depth texture), particles are soft: they fade
// out where they come within a few centimetres of the geometry behind them, instead of showing a
// hard edge where they cut into the floor or a wall. Lines stay as they are (a line laid on the
// floor must not vanish into it).
#include <string>
#include <vector>

#include "app/render/CameraView.h"
#include "app/render/GlProgram.h"

namespace app::render {

// The scene's depth for soft particles: a texture of window depth at the size of the target.
struct SceneDepth {
    GLuint texture = 0;  // 0: none, particles are drawn hard
    int width = 0, height = 0;
};

class EffectPass {
public:
    bool Init(std::string& error);
    // The frame's quads, seen from `view`; before Draw.
    void Collect(const CameraView& view);
    // Whether the collected quads hold particles, the only ones the scene's depth softens: the
    // renderer keeps the depth only for them.
    bool HasParticles() const { return blendedParticles_ + addedParticles_ > 0; }
    // After the meshes: depth-tested against them, writes no depth.
    void Draw(const CameraView& view, const SceneDepth& depth = {});

private:
    // u, v across the quad (-1 .. 1); mode 0 flat, 1 round soft blob, 2 soft across v.
    struct Vertex {
        float x, y, z, r, g, b, a, u, v, mode;
    };
    // Draws vertices [first, last) of `vertices`.
    void Flush(const std::vector<Vertex>& vertices, size_t first, size_t last, bool additive);

    GlProgram program_, softProgram_;
    GLuint vao_ = 0, vbo_ = 0;
    GLint uViewProj_ = -1, uSoftViewProj_ = -1, uBrightness_ = -1, uSoftBrightness_ = -1, uSceneDepth_ = -1, uDepthParams_ = -1;
    std::vector<Vertex> blended_, added_;
    size_t blendedParticles_ = 0, addedParticles_ = 0;  // particles come first in both lists
};

}  // namespace app::render

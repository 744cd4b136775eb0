#pragma once
// Draws the current engine's particle effects (camera-facing soft discs, squares or tumbling
// confetti strips that shrink and fade with age) and line renderers (camera-facing ribbons). A line
// that a LaserBeamEffect lists is as wide as the beam's width factor and glows: a soft added halo
// around a bright core. Blended particles first, then the added light.
#include <string>
#include <vector>

#include "app/render/CameraView.h"
#include "app/render/GlProgram.h"

namespace app::render {

class EffectPass {
public:
    bool Init(std::string& error);
    // After the meshes: depth-tested against them, writes no depth.
    void Draw(const CameraView& view);

private:
    // u, v across the quad (-1 .. 1); mode 0 flat, 1 round soft blob, 2 soft across v.
    struct Vertex {
        float x, y, z, r, g, b, a, u, v, mode;
    };
    void Flush(const std::vector<Vertex>& vertices, bool additive);

    GlProgram program_;
    GLuint vao_ = 0, vbo_ = 0;
    GLint uViewProj_ = -1;
    std::vector<Vertex> blended_, added_;
};

}  // namespace app::render

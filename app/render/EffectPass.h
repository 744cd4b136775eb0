#pragma once
// Draws the current engine's particle effects (camera-facing squares that fade with age) and line
// renderers (camera-facing ribbons). A line that a LaserBeamEffect lists is as wide as the beam's
// width factor and glows: a soft halo around a bright core.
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
    struct Vertex {
        float x, y, z, r, g, b, a;
    };
    void Flush(const std::vector<Vertex>& vertices);

    GlProgram program_;
    GLuint vao_ = 0, vbo_ = 0;
    GLint uViewProj_ = -1;
    std::vector<Vertex> blended_;
};

}  // namespace app::render

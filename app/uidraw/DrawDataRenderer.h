#pragma once
// Draws ImGui's draw data into the bound framebuffer, as ImGui's own GL back end would, with one
// difference: runs of triangles that read only the font atlas's white texel (every plain shape,
// panel, button and dimmed background) are drawn by a program without the texture lookup. A
// software driver pays the filtered lookup for every pixel, and it was most of what the
// interface cost; the colours are the same to the bit (the white texel reads exactly 1).
// Needs a current GL context for its whole life; ImGui's back end still owns the font atlas.
#include <string>

#include <imgui.h>

#include "app/render/Gl.h"
#include "app/render/GlProgram.h"

namespace app::uidraw {

class DrawDataRenderer {
public:
    DrawDataRenderer() = default;
    ~DrawDataRenderer();
    DrawDataRenderer(const DrawDataRenderer&) = delete;
    DrawDataRenderer& operator=(const DrawDataRenderer&) = delete;

    // False with the reason in `error` when a program does not build.
    bool Init(std::string& error);
    // `data` over a framebuffer of `width` x `height` pixels; leaves blending and the scissor off.
    void Render(const ImDrawData& data, int width, int height);

private:
    struct Program {
        render::GlProgram program;
        GLint projection = -1;
    };
    void DrawRuns(const ImDrawList& list, const ImDrawCmd& cmd, ImVec2 whiteUv);

    Program textured_, plain_;
    GLuint vao_ = 0, vbo_ = 0, ibo_ = 0;
};

}  // namespace app::uidraw

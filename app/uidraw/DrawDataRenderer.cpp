/*
 * Turns ImGui's draw lists into GL draw calls through two shader programs that share one vertex
 * shader, one vertex array and one pair of buffers. Init has to succeed before Render, since it
 * builds the programs and records the vertex layout. Render sets the state for the frame, uploads
 * a list at a time and gives each visible command to DrawRuns. That splits the command's triangles
 * into consecutive runs and picks program and blending per run, so the drawing order stays as
 * ImGui laid it down.
 */
#include "app/uidraw/DrawDataRenderer.h"

#include <cstddef>
#include <cstdint>

namespace app::uidraw {

namespace {

// The three locations must match the attribute numbers Init sets up, because both programs read
// the same vertex array.
const char* kVertex = R"(
precision highp float;
uniform mat4 uProjection;
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uProjection * vec4(aPosition, 0.0, 1.0);
}
)";

const char* kTextured = R"(
precision mediump float;
uniform sampler2D uTexture;
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vColor * texture(uTexture, vUv); }
)";

const char* kPlain = R"(
precision mediump float;
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vColor; }
)";

constexpr GLenum kIndexType = sizeof(ImDrawIdx) == 2 ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT;

// The plain program has no uTexture, so its lookup gives -1 and is skipped. The sampler keeps unit
// 0 from here on, which is why Render binds textures on that unit only. glUniform1i writes to the
// program in use, hence Use before it.
bool Build(const char* fragment, GLint& projection, render::GlProgram& program, std::string& error) {
    if (!program.Build(kVertex, fragment, error)) return false;
    projection = program.Uniform("uProjection");
    program.Use();
    if (GLint texture = program.Uniform("uTexture"); texture >= 0) glUniform1i(texture, 0);
    glUseProgram(0);
    return true;
}

}  // namespace

DrawDataRenderer::~DrawDataRenderer() {
    if (ibo_) glDeleteBuffers(1, &ibo_);
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
}

bool DrawDataRenderer::Init(std::string& error) {
    if (!Build(kTextured, textured_.projection, textured_.program, error) ||
        !Build(kPlain, plain_.projection, plain_.program, error))
        return false;
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glGenBuffers(1, &ibo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    // The vertex array remembers this index buffer binding, so it must be bound first and the
    // buffer left bound until the array is released.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(ImDrawVert), reinterpret_cast<void*>(offsetof(ImDrawVert, pos)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(ImDrawVert), reinterpret_cast<void*>(offsetof(ImDrawVert, uv)));
    glEnableVertexAttribArray(2);
    // GL_TRUE maps bytes 0 to 255 onto 0 to 1, so an alpha byte of 255 reaches the shader as
    // exactly 1; the unblended runs rely on that.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(ImDrawVert), reinterpret_cast<void*>(offsetof(ImDrawVert, col)));
    glBindVertexArray(0);
    return true;
}

void DrawDataRenderer::Render(const ImDrawData& data, int width, int height) {
    if (width <= 0 || height <= 0 || data.CmdListsCount == 0) return;
    glViewport(0, 0, width, height);
    glEnable(GL_BLEND);
    glBlendEquation(GL_FUNC_ADD);
    // Alpha has its own factors so that the framebuffer's alpha builds up as coverage: 0.5 over
    // 0.5 gives 0.5 + 0.5 * 0.5 = 0.75, where the colour factors would give 0.5.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_SCISSOR_TEST);
    // Window pixels (y down from the top-left) to clip space.
    const float l = data.DisplayPos.x, r = data.DisplayPos.x + data.DisplaySize.x;
    const float t = data.DisplayPos.y, b = data.DisplayPos.y + data.DisplaySize.y;
    // Column by column. For a display of 800 x 600 at (0, 0), x = 800 gives 2 - 1 = 1, y = 0 gives
    // 1 (the top) and y = 600 gives -2 + 1 = -1.
    const float projection[16] = {2 / (r - l), 0, 0, 0, 0, 2 / (t - b), 0, 0, 0, 0, -1, 0, (r + l) / (l - r), (t + b) / (b - t), 0, 1};
    for (Program* p : {&textured_, &plain_}) {
        p->program.Use();
        glUniformMatrix4fv(p->projection, 1, GL_FALSE, projection);
    }
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    const ImVec2 whiteUv = ImGui::GetFontTexUvWhitePixel();
    const ImVec2 origin = data.DisplayPos, scale = data.FramebufferScale;
    for (int n = 0; n < data.CmdListsCount; ++n) {
        const ImDrawList& list = *data.CmdLists[n];
        // Each upload replaces the previous list's data, so a list's commands must all be issued
        // before the next list is uploaded.
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(list.VtxBuffer.Size) * GLsizeiptr(sizeof(ImDrawVert)), list.VtxBuffer.Data,
                     GL_STREAM_DRAW);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(list.IdxBuffer.Size) * GLsizeiptr(sizeof(ImDrawIdx)), list.IdxBuffer.Data,
                     GL_STREAM_DRAW);
        for (const ImDrawCmd& cmd : list.CmdBuffer) {
            if (cmd.UserCallback) {
                if (cmd.UserCallback != ImDrawCallback_ResetRenderState) cmd.UserCallback(&list, &cmd);
                continue;
            }
            const float x0 = (cmd.ClipRect.x - origin.x) * scale.x, y0 = (cmd.ClipRect.y - origin.y) * scale.y;
            const float x1 = (cmd.ClipRect.z - origin.x) * scale.x, y1 = (cmd.ClipRect.w - origin.y) * scale.y;
            // An empty clip rectangle shows nothing, and a negative width or height would be a GL
            // error in glScissor.
            if (x1 <= x0 || y1 <= y0) continue;
            // GL counts scissor rows from the bottom: with a height of 600, a clip from y = 100 to
            // 150 starts at row 450 and is 50 high.
            glScissor(int(x0), int(float(height) - y1), int(x1 - x0), int(y1 - y0));
            glBindTexture(GL_TEXTURE_2D, GLuint(reinterpret_cast<intptr_t>(cmd.TextureId)));
            DrawRuns(list, cmd, whiteUv);
        }
    }
    glBindTexture(GL_TEXTURE_2D, 0);
    glBindVertexArray(0);
    glUseProgram(0);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
}

// The command's triangles in runs of those that read the texture, those that read only the
// white texel, and of those the ones wholly opaque, each run drawn by its program. Opaque runs
// (the insides of panels and buttons) are drawn without blending: the blend would give the same
// colour, but a software driver reads and mixes every pixel under them to find it.
void DrawDataRenderer::DrawRuns(const ImDrawList& list, const ImDrawCmd& cmd, ImVec2 whiteUv) {
    const ImDrawIdx* indices = list.IdxBuffer.Data + cmd.IdxOffset;
    const ImDrawVert* vertices = list.VtxBuffer.Data + cmd.VtxOffset;
    enum class Run { Textured, Plain, Opaque };
    // One corner off the white texel makes the triangle textured. With all three on it, the
    // interpolated coordinate stays there across the whole triangle, so the lookup can be left
    // out.
    auto kindOf = [&](unsigned first) {
        bool opaque = true;
        for (unsigned k = first; k < first + 3; ++k) {
            const ImDrawVert& v = vertices[indices[k]];
            if (v.uv.x != whiteUv.x || v.uv.y != whiteUv.y) return Run::Textured;
            opaque = opaque && (v.col & IM_COL32_A_MASK) == IM_COL32_A_MASK;
        }
        return opaque ? Run::Opaque : Run::Plain;
    };
    // Starting from 0 for every command also means that a program bound by a user callback in
    // between is replaced before the next draw.
    GLuint used = 0;  // no program yet: every program has a nonzero name
    auto draw = [&](unsigned first, unsigned count, Run kind) {
        const Program& p = kind == Run::Textured ? textured_ : plain_;
        if (p.program.Id() != used) p.program.Use(), used = p.program.Id();
        if (kind == Run::Opaque) glDisable(GL_BLEND);
        const void* offset = reinterpret_cast<const void*>(size_t(cmd.IdxOffset + first) * sizeof(ImDrawIdx));
#ifdef __EMSCRIPTEN__
        glDrawElements(GL_TRIANGLES, GLsizei(count), kIndexType, offset);  // no vertex offsets: lists stay under 64K vertices
#else
        glDrawElementsBaseVertex(GL_TRIANGLES, GLsizei(count), kIndexType, offset, GLint(cmd.VtxOffset));
#endif
        if (kind == Run::Opaque) glEnable(GL_BLEND);
    };
    unsigned start = 0;
    Run run = cmd.ElemCount >= 3 ? kindOf(0) : Run::Plain;
    // A run is drawn when the kind changes, and the last one after the loop. Kinds plain, plain,
    // opaque, opaque, textured give draws of 6 indices from 0, 6 from 6 and 3 from 12.
    for (unsigned i = 3; i + 2 < cmd.ElemCount; i += 3) {
        Run kind = kindOf(i);
        if (kind == run) continue;
        draw(start, i - start, run);
        start = i;
        run = kind;
    }
    if (cmd.ElemCount > start) draw(start, cmd.ElemCount - start, run);
}

}  // namespace app::uidraw

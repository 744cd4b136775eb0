/*
 * Fills the sky part of the screen with two triangles for each run of tiles it is given, placed at
 * the far plane so that nearer depth hides them. The camera's axes, stretched by the field of
 * view, give a view ray at each vertex, and the fragment shader turns the ray's elevation into a
 * blend of two colours. Init must have succeeded before Draw, which relies on the program, vertex
 * array and uniform locations made there.
 */
#include "app/render/SkyPass.h"

#include <cmath>

#include "platform/render/RenderSettings.h"

namespace app::render {

namespace {

// Quads over the parts of the screen that may show the sky, in normalised device coordinates.
const char* kVertex = R"(
precision highp float;
layout(location = 0) in vec2 aPosition;
uniform vec3 uForward;
uniform vec3 uRight;
uniform vec3 uUp;
out vec3 vRay;
void main() {
    vRay = uForward + uRight * aPosition.x + uUp * aPosition.y;
    gl_Position = vec4(aPosition, 1.0, 1.0);
}
)";

// The normalised ray's y is the sine of its elevation: the top colour is reached at 0.5, 30
// degrees up, and below the horizon at 0.45, about 27 degrees down.
const char* kFragment = R"(
precision mediump float;
in vec3 vRay;
uniform vec3 uTop;
uniform vec3 uHorizon;
out vec4 fragColor;
void main() {
    float e = normalize(vRay).y;
    float t = e >= 0.0 ? smoothstep(0.0, 0.5, e) : smoothstep(0.0, 0.45, -e);
    fragColor = vec4(mix(uHorizon, uTop, t), 1.0);
}
)";

}  // namespace

SkyPass::~SkyPass() {
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
}

bool SkyPass::Init(std::string& error) {
    if (!program_.Build(kVertex, kFragment, error)) return false;
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glEnableVertexAttribArray(0);
    // The vertex array remembers vbo_ here, so Draw can refill the buffer without setting the
    // attribute again.
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
    glBindVertexArray(0);
    uForward_ = program_.Uniform("uForward");
    uRight_ = program_.Uniform("uRight");
    uUp_ = program_.Uniform("uUp");
    uTop_ = program_.Uniform("uTop");
    uHorizon_ = program_.Uniform("uHorizon");
    return true;
}

void SkyPass::Draw(const CameraView& view, float fovYDeg, float aspect, const std::vector<SkyRun>& runs, int width, int height) {
    if (runs.empty()) return;
    corners_.clear();
    for (const SkyRun& r : runs) {
        // Pixels to -1..1: on a width of 1280, left 640 gives 0 and right 1280 gives 1.
        float x0 = float(r.left) / float(width) * 2 - 1, x1 = float(r.right) / float(width) * 2 - 1;
        float y0 = float(r.bottom) / float(height) * 2 - 1, y1 = float(r.top) / float(height) * 2 - 1;
        corners_.insert(corners_.end(), {x0, y0, x1, y0, x1, y1, x0, y0, x1, y1, x0, y1});
    }
    const platform::RenderSettingsState& look = platform::RenderSettings::Current();
    auto scaled = [&](platform::Color c) { return platform::Color{c.r * view.brightness, c.g * view.brightness, c.b * view.brightness}; };
    platform::Color top = scaled(look.skyColor);
    platform::Color horizon = scaled(look.fog ? look.fogColor : look.lighting.skyHorizon);
    // Half extents of the view at distance 1: 90 degrees and aspect 2 give tanY 1 and tanX 2.
    float tanY = std::tan(fovYDeg * 0.5f * platform::kDeg2Rad), tanX = tanY * aspect;
    platform::Vec3 right = view.right * tanX, up = view.up * tanY;
    program_.Use();
    glUniform3f(uForward_, view.forward.x, view.forward.y, view.forward.z);
    glUniform3f(uRight_, right.x, right.y, right.z);
    glUniform3f(uUp_, up.x, up.y, up.z);
    glUniform3f(uTop_, top.r, top.g, top.b);
    glUniform3f(uHorizon_, horizon.r, horizon.g, horizon.b);
    // At the far plane, tested against the opaque meshes drawn before it: only the pixels they
    // left are shaded.
    glEnable(GL_DEPTH_TEST);
    // The quads have depth 1, so GL_LESS would reject them where the depth is still cleared to 1.
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_BLEND);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(corners_.size() * sizeof(float)), corners_.data(), GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, GLsizei(corners_.size() / 2));
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LESS);
}

}  // namespace app::render

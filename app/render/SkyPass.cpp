#include "app/render/SkyPass.h"

#include <cmath>

#include "platform/render/RenderSettings.h"

namespace app::render {

namespace {

// One triangle over the whole screen, made from the vertex index (no buffers).
const char* kVertex = R"(
precision highp float;
uniform vec3 uForward;
uniform vec3 uRight;
uniform vec3 uUp;
out vec3 vRay;
void main() {
    vec2 ndc = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vRay = uForward + uRight * ndc.x + uUp * ndc.y;
    gl_Position = vec4(ndc, 1.0, 1.0);
}
)";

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
    if (vao_) glDeleteVertexArrays(1, &vao_);
}

bool SkyPass::Init(std::string& error) {
    if (!program_.Build(kVertex, kFragment, error)) return false;
    glGenVertexArrays(1, &vao_);
    uForward_ = program_.Uniform("uForward");
    uRight_ = program_.Uniform("uRight");
    uUp_ = program_.Uniform("uUp");
    uTop_ = program_.Uniform("uTop");
    uHorizon_ = program_.Uniform("uHorizon");
    return true;
}

void SkyPass::Draw(const CameraView& view, float fovYDeg, float aspect) {
    const platform::RenderSettingsState& look = platform::RenderSettings::Current();
    platform::Color top = look.skyColor;
    platform::Color horizon = look.fog ? look.fogColor : look.lighting.skyHorizon;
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
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_BLEND);
    glBindVertexArray(vao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LESS);
}

}  // namespace app::render

#include "app/render/EffectPass.h"

#include <algorithm>
#include <unordered_map>

#include "platform/core/Engine.h"
#include "platform/render/LaserBeamEffect.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/ParticleEffect.h"

namespace app::render {

namespace {

using platform::Vec3;

const char* kVertex = R"(
precision highp float;
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColor;
uniform mat4 uViewProj;
out vec4 vColor;
void main() {
    vColor = aColor;
    gl_Position = uViewProj * vec4(aPosition, 1.0);
}
)";

const char* kFragment = R"(
precision mediump float;
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vColor; }
)";

}  // namespace

bool EffectPass::Init(std::string& error) {
    if (!program_.Build(kVertex, kFragment, error)) return false;
    uViewProj_ = program_.Uniform("uViewProj");
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(3 * sizeof(float)));
    glBindVertexArray(0);
    return true;
}

void EffectPass::Draw(const CameraView& view) {
    if (!platform::Engine::HasCurrent()) return;
    platform::Engine& engine = platform::Engine::Current();
    blended_.clear();

    auto quad = [](std::vector<Vertex>& out, Vec3 a, Vec3 b, Vec3 c, Vec3 d, platform::Color col) {
        for (Vec3 p : {a, b, c, a, c, d}) out.push_back({p.x, p.y, p.z, col.r, col.g, col.b, col.a});
    };

    for (const platform::ParticleEffect* effect : engine.FindObjectsOfType<platform::ParticleEffect>()) {
        if (!effect->IsActiveAndEnabled()) continue;
        for (const platform::Particle& p : effect->Particles()) {
            float life = p.lifetime > 0 ? std::clamp(1 - p.age / p.lifetime, 0.0f, 1.0f) : 0.0f;
            float half = effect->startSize * (0.5f + 0.5f * life) * 0.5f;
            platform::Color c = effect->startColor;
            c.a *= life;
            Vec3 r = view.right * half, u = view.up * half;
            quad(blended_, p.position - r - u, p.position + r - u, p.position + r + u, p.position - r + u, c);
        }
    }

    std::unordered_map<const platform::LineRenderer*, float> beamWidth;
    for (const platform::LaserBeamEffect* beam : engine.FindObjectsOfType<platform::LaserBeamEffect>())
        for (const auto& line : beam->lines)
            if (line) beamWidth[line.Get()] = beam->IsActiveAndEnabled() ? beam->WidthFactor() : 0.0f;

    for (const platform::LineRenderer* line : engine.FindObjectsOfType<platform::LineRenderer>()) {
        if (!line->IsActiveAndEnabled() || line->positions.size() < 2) continue;
        auto found = beamWidth.find(line);
        bool glows = found != beamWidth.end();
        float width = line->width * (glows ? found->second : 1.0f);
        if (width <= 0) continue;
        for (size_t i = 0; i + 1 < line->positions.size(); ++i) {
            Vec3 a = line->positions[i], b = line->positions[i + 1];
            Vec3 along = b - a;
            Vec3 side = Vec3::Cross(along, view.position - (a + b) * 0.5f).Normalized();
            if (side == Vec3{}) continue;
            auto ribbon = [&](std::vector<Vertex>& out, float w, platform::Color c) {
                Vec3 s = side * (w * 0.5f);
                quad(out, a - s, b - s, b + s, a + s, c);
            };
            if (glows) {
                // Blended, not added: an added glow turns white over the light floors of the levels.
                platform::Color halo = line->color;
                halo.a *= 0.3f;
                ribbon(blended_, width * 3.5f, halo);
                ribbon(blended_, width * 1.8f, halo);
                ribbon(blended_, width, platform::Color::Lerp(line->color, platform::Color::White(), 0.3f));
            } else {
                ribbon(blended_, width, line->color);
            }
        }
    }

    program_.Use();
    glUniformMatrix4fv(uViewProj_, 1, GL_FALSE, view.viewProjection.m);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    Flush(blended_);
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
}

void EffectPass::Flush(const std::vector<Vertex>& vertices) {
    if (vertices.empty()) return;
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices.size() * sizeof(Vertex)), vertices.data(), GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, GLsizei(vertices.size()));
}

}  // namespace app::render

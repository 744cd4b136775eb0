/*
 * Turns particles and lines into coloured triangles on the CPU and draws them over the finished
 * meshes. Collect rebuilds two vertex lists each frame, one blended and one added, with the
 * particles at the front of each and their counts kept. Draw uses those counts to split each list,
 * so that the soft program handles the particles and the hard one the lines. Init comes first, and
 * Collect and Draw should get the same view, because the quads are built to face the camera that
 * Collect was given.
 */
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

// Brightness scales the colour but not the alpha, so it leaves a quad's coverage and fades alone.
const char* kVertex = R"(
precision highp float;
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColor;
layout(location = 2) in vec3 aShape;
uniform mat4 uViewProj;
uniform float uBrightness;
out vec4 vColor;
out vec3 vShape;
void main() {
    vColor = vec4(aColor.rgb * uBrightness, aColor.a);
    vShape = aShape;
    gl_Position = uViewProj * vec4(aPosition, 1.0);
}
)";

// SOFT (0 or 1) is defined when the program is built: the soft variant reads the scene's depth.
const char* kFragment = R"(
precision mediump float;
in vec4 vColor;
in vec3 vShape;
out vec4 fragColor;
#if SOFT
uniform highp sampler2D uSceneDepth;
uniform highp vec4 uDepthParams;  // near, far, 1 / width, 1 / height of the target
// Metres of geometry behind a particle over which it fades out.
const highp float kSoftDistance = 0.25;
// Distance in front of the camera of a window depth.
highp float EyeDepth(highp float windowDepth) {
    highp float n = uDepthParams.x, f = uDepthParams.y;
    return 2.0 * n * f / (f + n - (windowDepth * 2.0 - 1.0) * (f - n));
}
#endif
void main() {
    float a = vColor.a;
    if (vShape.z > 1.5) a *= 1.0 - smoothstep(0.2, 1.0, abs(vShape.y));
    else if (vShape.z > 0.5) a *= 1.0 - smoothstep(0.45, 1.0, length(vShape.xy));
#if SOFT
    highp float scene = EyeDepth(texture(uSceneDepth, gl_FragCoord.xy * uDepthParams.zw).r);
    a *= clamp((scene - EyeDepth(gl_FragCoord.z)) / kSoftDistance, 0.0, 1.0);
#endif
    fragColor = vec4(vColor.rgb, a);
}
)";

}  // namespace

bool EffectPass::Init(std::string& error) {
    // One source gives both variants; the define goes in front so that the #if lines below it see
    // the value.
    const std::string hard = std::string("#define SOFT 0\n") + kFragment, soft = std::string("#define SOFT 1\n") + kFragment;
    if (!program_.Build(kVertex, hard.c_str(), error) || !softProgram_.Build(kVertex, soft.c_str(), error)) return false;
    uViewProj_ = program_.Uniform("uViewProj");
    uSoftViewProj_ = softProgram_.Uniform("uViewProj");
    uBrightness_ = program_.Uniform("uBrightness");
    uSoftBrightness_ = softProgram_.Uniform("uBrightness");
    uSceneDepth_ = softProgram_.Uniform("uSceneDepth");
    uDepthParams_ = softProgram_.Uniform("uDepthParams");
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    // The three attributes follow Vertex's ten floats: position at byte 0, colour at 12 (3 floats
    // in), and u, v and mode at 28 (7 floats in). A change to Vertex must be matched here and in
    // the shader's locations.
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(7 * sizeof(float)));
    glBindVertexArray(0);
    return true;
}

void EffectPass::Collect(const CameraView& view) {
    blended_.clear();
    added_.clear();
    blendedParticles_ = addedParticles_ = 0;
    if (!platform::Engine::HasCurrent()) return;
    platform::Engine& engine = platform::Engine::Current();

    // Corners a b c d carry (u, v) (-1,-1) (1,-1) (1,1) (-1,1).
    auto quad = [](std::vector<Vertex>& out, Vec3 a, Vec3 b, Vec3 c, Vec3 d, platform::Color col, float mode) {
        const Vec3 corners[4] = {a, b, c, d};
        const float uv[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
        // Two triangles, a b c and a c d, share the diagonal from a to c.
        for (int k : {0, 1, 2, 0, 2, 3}) {
            Vec3 p = corners[k];
            out.push_back({p.x, p.y, p.z, col.r, col.g, col.b, col.a, uv[k][0], uv[k][1], mode});
        }
    };

    for (const platform::ParticleEffect* effect : engine.FindObjectsOfType<platform::ParticleEffect>()) {
        if (!effect->IsActiveAndEnabled()) continue;
        std::vector<Vertex>& out = effect->additive ? added_ : blended_;
        for (const platform::Particle& p : effect->Particles()) {
            // Age runs from 0 at birth to 1 at the end. A lifetime of 0 or less counts as over,
            // and the fade below then makes the particle fully transparent.
            float age = p.lifetime > 0 ? std::clamp(p.age / p.lifetime, 0.0f, 1.0f) : 1.0f;
            // endSize is a factor on the starting size, not a size in itself. With startSize 0.2,
            // size 1 and endSize 0, a particle halfway through its life has a half-width of 0.2 *
            // 0.5 * 0.5 = 0.05.
            float half = effect->startSize * p.size * (1 + (effect->endSize - 1) * age) * 0.5f;
            platform::Color c = p.color;
            // Full strength for most of the life, then a quick fade.
            c.a *= std::clamp((1 - age) * 3, 0.0f, 1.0f);
            Vec3 r = view.right * half, u = view.up * half;
            // The shader tells modes apart at 0.5 and 1.5: 1 fades with the distance from the
            // middle, and 0 keeps the square's hard edges.
            float mode = 1;
            if (effect->look != platform::ParticleLook::Disc) mode = 0;
            if (effect->look == platform::ParticleLook::Confetti) {
                // A strip twice as long as wide, turning in the view and flipping as it tumbles.
                float angle = p.phase + p.spin * p.age;
                // The cosine stands for how far the strip is turned towards the viewer, and its
                // sign for which side shows. It runs at 0.7 of the spin, so that the flip and the
                // turn do not keep step.
                float flip = std::cos(p.phase + p.spin * 0.7f * p.age);
                Vec3 along = view.right * std::cos(angle) + view.up * std::sin(angle);
                Vec3 across = view.up * std::cos(angle) - view.right * std::sin(angle);
                r = along * half;
                // The floor of 0.15 keeps an edge-on strip from vanishing: with half at 0.1 and
                // flip at 0, u is 0.1 * 0.5 * 0.15 = 0.0075 long.
                u = across * (half * 0.5f * std::max(std::fabs(flip), 0.15f));
                // The back of the strip is shown at 70 percent of the colour, with the same alpha.
                c = platform::Color::Lerp(c, platform::Color{c.r * 0.7f, c.g * 0.7f, c.b * 0.7f, c.a}, flip < 0 ? 1.0f : 0.0f);
            }
            quad(out, p.position - r - u, p.position + r - u, p.position + r + u, p.position - r + u, c, mode);
        }
    }

    // Particles come first in both lists; the lines after them are never soft.
    blendedParticles_ = blended_.size();
    // Both counts must be taken before a line is added, since Draw treats everything below them as
    // particles.
    addedParticles_ = added_.size();

    // Gathered before the lines are walked, so that each can look up its beam. A line of an
    // inactive beam is entered with width 0, which drops it below; left out of the map, it would
    // be drawn as a plain line.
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
            // At right angles to both the segment and the direction from its midpoint to the
            // camera, so the ribbon turns its flat side to the viewer. For a segment without
            // length, or one pointing straight at the camera, the cross product is zero and there
            // is no side to widen along.
            Vec3 side = Vec3::Cross(along, view.position - (a + b) * 0.5f).Normalized();
            if (side == Vec3{}) continue;
            auto ribbon = [&](std::vector<Vertex>& out, float w, platform::Color c, float mode) {
                Vec3 s = side * (w * 0.5f);
                quad(out, a - s, b - s, b + s, a + s, c, mode);
            };
            if (glows) {
                // A soft coloured halo blended over the floor (added light would wash out to white
                // over the light track), a faint added glow, and a hot white-pink core on top.
                platform::Color halo = line->color;
                halo.a *= 0.45f;
                // Mode 2 fades each ribbon towards its long edges. For a width of 0.1 the halo is
                // 0.4 across, the glow 0.18 and the core 0.055. The halo goes into the list before
                // the core, so the segment's core is painted over it.
                ribbon(blended_, width * 4.0f, halo, 2);
                platform::Color glow = line->color;
                glow.a *= 0.5f;
                ribbon(added_, width * 1.8f, glow, 2);
                ribbon(blended_, width * 0.55f, platform::Color::Lerp(line->color, platform::Color::White(), 0.75f), 2);
            } else {
                ribbon(blended_, width, line->color, 0);
            }
        }
    }
}

void EffectPass::Draw(const CameraView& view, const SceneDepth& depth) {
    if (blended_.empty() && added_.empty()) return;
    // Without a texture or a usable size the particles go through the hard program too, and the
    // divisions by width and height below are not reached.
    const bool soft = depth.texture != 0 && depth.width > 0 && depth.height > 0;
    program_.Use();
    glUniformMatrix4fv(uViewProj_, 1, GL_FALSE, view.viewProjection.m);
    glUniform1f(uBrightness_, view.brightness);
    if (soft) {
        softProgram_.Use();
        glUniformMatrix4fv(uSoftViewProj_, 1, GL_FALSE, view.viewProjection.m);
        glUniform1f(uSoftBrightness_, view.brightness);
        // The reciprocals turn pixel positions into texture coordinates. The planes let the shader
        // undo the perspective depth: window depth 0 comes back as the near distance and 1 as the
        // far one.
        glUniform4f(uDepthParams_, view.nearPlane, view.farPlane, 1.0f / float(depth.width), 1.0f / float(depth.height));
        glUniform1i(uSceneDepth_, 1);
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, depth.texture);
        // Unit 0 is made active again so that later texture binds do not land on unit 1.
        glActiveTexture(GL_TEXTURE0);
    }
    glEnable(GL_DEPTH_TEST);
    // Overlapping quads must not hide one another, so they test depth without writing it.
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    // Particles (soft when the depth is there), then lines, first blended, then added.
    auto flush = [&](const std::vector<Vertex>& vertices, size_t particles, bool additive) {
        // Uniforms stay with their program, so switching back and forth needs no new uploads.
        if (soft) softProgram_.Use();
        Flush(vertices, 0, particles, additive);
        if (soft) program_.Use();
        Flush(vertices, particles, vertices.size(), additive);
    };
    // Added light goes last; blended quads drawn over it would dim it.
    flush(blended_, blendedParticles_, false);
    flush(added_, addedParticles_, true);
    if (soft) {
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, 0);
        glActiveTexture(GL_TEXTURE0);
    }
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Depth writes must be back on, or the next depth clear would have no effect.
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
}

void EffectPass::Flush(const std::vector<Vertex>& vertices, size_t first, size_t last, bool additive) {
    if (last <= first) return;
    // Both scale the source by its alpha, but adding keeps all of what is behind. A source of 0.8
    // at alpha 0.5 over 0.6 gives 1.0 added and 0.7 blended.
    glBlendFunc(GL_SRC_ALPHA, additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    // Only the range is uploaded, to the start of the buffer, which is why the draw begins at
    // vertex 0 and not at `first`.
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr((last - first) * sizeof(Vertex)), vertices.data() + first, GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, GLsizei(last - first));
}

}  // namespace app::render

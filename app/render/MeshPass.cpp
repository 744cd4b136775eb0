#include "app/render/MeshPass.h"

#include "platform/render/RenderSettings.h"

namespace app::render {

namespace {

const char* kVertex = R"(
precision highp float;
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
uniform mat4 uModel;
uniform mat3 uNormal;
uniform mat4 uViewProj;
uniform mat4 uLightViewProj;
uniform vec3 uExtent;
uniform float uNormalOffset;
out vec3 vWorld;
out vec3 vNormal;
out vec3 vLocal;
out vec4 vShadow;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = uNormal * aNormal;
    vLocal = aPosition * uExtent;
    // Look the shadow up a little off the surface, along its normal: no self-shadowing stripes.
    vShadow = uLightViewProj * vec4(world.xyz + normalize(vNormal) * uNormalOffset, 1.0);
    gl_Position = uViewProj * world;
}
)";

const char* kFragment = R"(
precision mediump float;
precision highp sampler2DShadow;
in vec3 vWorld;
in vec3 vNormal;
in vec3 vLocal;
in vec4 vShadow;
uniform vec4 uColor;
uniform vec3 uCamera;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform vec4 uFogColor;
uniform int uFogMode;
uniform vec3 uFogParams;
uniform sampler2DShadow uShadowMap;
uniform int uShadowOn;
uniform float uShadowTexel;
uniform vec3 uSurface;       // gloss, emission, rim
uniform vec2 uPattern;       // kind (0 none, 1 checker, 2 stripes), metres per cell
uniform vec3 uPatternColor;
uniform vec3 uExtent;
out vec4 fragColor;

float SunShadow() {
    if (uShadowOn == 0) return 1.0;
    vec3 p = vShadow.xyz / vShadow.w * 0.5 + 0.5;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
    // Four hardware-filtered comparisons (each a bilinear 2 x 2) spread by the softness: a smooth
    // penumbra of about four texels for a quarter of the cost of a 3 x 3 grid of them.
    vec2 d = vec2(uShadowTexel);
    float sum = texture(uShadowMap, vec3(p.xy + vec2(-d.x, -d.y), p.z)) + texture(uShadowMap, vec3(p.xy + vec2(d.x, -d.y), p.z)) +
                texture(uShadowMap, vec3(p.xy + vec2(-d.x, d.y), p.z)) + texture(uShadowMap, vec3(p.xy + vec2(d.x, d.y), p.z));
    return sum * 0.25;
}

vec3 Albedo() {
    if (uPattern.x < 0.5) return uColor.rgb;
    vec3 cell = floor(vLocal / uPattern.y + 0.5);
    // Stripes run across the renderer's longest side.
    float along = uExtent.x >= uExtent.y && uExtent.x >= uExtent.z ? cell.x : (uExtent.y >= uExtent.z ? cell.y : cell.z);
    float odd = uPattern.x < 1.5 ? mod(cell.x + cell.y + cell.z, 2.0) : mod(along, 2.0);
    return mix(uColor.rgb, uPatternColor, odd);
}

void main() {
    vec3 n = normalize(vNormal);
    vec3 toCamera = uCamera - vWorld;
    vec3 v = normalize(toCamera);
    // Both sides of planes and quads are seen: light the side that faces the camera.
    if (dot(n, v) < 0.0) n = -n;
    vec3 albedo = Albedo();
    // Wrapped diffuse: soft, low-contrast shading that never goes black on the far side.
    float diffuse = clamp((dot(n, uSunDir) + 0.15) / 1.15, 0.0, 1.0);
    // Faces turned from the sun are in their own shade: no lookup needed.
    float shadow = diffuse > 0.0 ? SunShadow() : 1.0;
    vec3 ambient = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5);
    vec3 color = albedo * (ambient + uSunColor * diffuse * shadow);
    float gloss = uSurface.x;
    if (gloss > 0.0) {
        vec3 h = normalize(uSunDir + v);
        float spec = pow(max(dot(n, h), 0.0), mix(8.0, 96.0, gloss)) * gloss * 0.6;
        color += uSunColor * spec * shadow;
    }
    if (uSurface.z > 0.0) {
        float rim = pow(1.0 - max(dot(n, v), 0.0), 3.0) * uSurface.z;
        color += uAmbientSky * rim * 0.6;
    }
    color = mix(color, albedo * 1.15, uSurface.y);
    if (uFogMode > 0) {
        float d = length(toCamera);
        float f;
        if (uFogMode == 1) f = clamp((uFogParams.y - d) / max(uFogParams.y - uFogParams.x, 0.0001), 0.0, 1.0);
        else if (uFogMode == 2) f = exp(-uFogParams.z * d);
        else f = exp(-(uFogParams.z * d) * (uFogParams.z * d));
        color = mix(uFogColor.rgb, color, f);
    }
    fragColor = vec4(color, uColor.a);
}
)";

}  // namespace

bool MeshPass::Init(std::string& error) {
    if (!program_.Build(kVertex, kFragment, error)) return false;
    meshes_.Upload();
    for (auto [location, name] : {std::pair{&uModel_, "uModel"}, {&uNormal_, "uNormal"}, {&uViewProj_, "uViewProj"},
                                  {&uExtent_, "uExtent"}, {&uColor_, "uColor"}, {&uCamera_, "uCamera"},
                                  {&uSunDir_, "uSunDir"}, {&uSunColor_, "uSunColor"}, {&uAmbientSky_, "uAmbientSky"},
                                  {&uAmbientGround_, "uAmbientGround"}, {&uFogColor_, "uFogColor"},
                                  {&uFogMode_, "uFogMode"}, {&uFogParams_, "uFogParams"}, {&uShadowMap_, "uShadowMap"},
                                  {&uLightViewProj_, "uLightViewProj"}, {&uShadowOn_, "uShadowOn"},
                                  {&uShadowTexel_, "uShadowTexel"}, {&uNormalOffset_, "uNormalOffset"},
                                  {&uSurface_, "uSurface"}, {&uPattern_, "uPattern"}, {&uPatternColor_, "uPatternColor"}})
        *location = program_.Uniform(name);
    return true;
}

void MeshPass::Draw(const CameraView& view, const DrawList& list, GLuint shadowMap, const ShadowFrustum& frustum) {
    const platform::RenderSettingsState& look = platform::RenderSettings::Current();
    const platform::SceneLighting& light = look.lighting;
    program_.Use();
    glUniformMatrix4fv(uViewProj_, 1, GL_FALSE, view.viewProjection.m);
    glUniform3f(uCamera_, view.position.x, view.position.y, view.position.z);
    platform::Vec3 sun = light.toSun.Normalized();
    glUniform3f(uSunDir_, sun.x, sun.y, sun.z);
    float si = light.sunIntensity, ai = light.ambientIntensity;
    glUniform3f(uSunColor_, light.sunColor.r * si, light.sunColor.g * si, light.sunColor.b * si);
    glUniform3f(uAmbientSky_, light.ambientSky.r * ai, light.ambientSky.g * ai, light.ambientSky.b * ai);
    glUniform3f(uAmbientGround_, light.ambientGround.r * ai, light.ambientGround.g * ai, light.ambientGround.b * ai);
    glUniform4f(uFogColor_, look.fogColor.r, look.fogColor.g, look.fogColor.b, 1);
    int mode = !look.fog ? 0 : look.fogMode == platform::FogMode::Linear ? 1 : look.fogMode == platform::FogMode::Exponential ? 2 : 3;
    glUniform1i(uFogMode_, mode);
    glUniform3f(uFogParams_, look.fogStartDistance, look.fogEndDistance, look.fogDensity);
    glUniformMatrix4fv(uLightViewProj_, 1, GL_FALSE, frustum.lightViewProj.m);
    glUniform1i(uShadowOn_, shadowMap ? 1 : 0);
    glUniform1f(uShadowTexel_, shadowMap ? light.shadowSoftness / float(frustum.mapSize) : 0.0f);
    glUniform1f(uNormalOffset_, frustum.texelWorld);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, shadowMap);
    glUniform1i(uShadowMap_, 0);

    glEnable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    auto drawAll = [&](const std::vector<DrawItem>& items) {
        for (const DrawItem& item : items) {
            const platform::Material& m = *item.material;
            glUniformMatrix4fv(uModel_, 1, GL_FALSE, item.model.m);
            glUniformMatrix3fv(uNormal_, 1, GL_FALSE, item.normal);
            glUniform3f(uExtent_, item.extent.x, item.extent.y, item.extent.z);
            glUniform4f(uColor_, item.color.r, item.color.g, item.color.b, item.color.a);
            glUniform3f(uSurface_, m.gloss, m.emission, m.rim);
            glUniform2f(uPattern_, float(int(m.pattern)), m.patternScale > 0.001f ? m.patternScale : 0.25f);
            glUniform3f(uPatternColor_, m.patternColor.r, m.patternColor.g, m.patternColor.b);
            if (item.custom)
                custom_.Draw(*item.custom);
            else
                meshes_.Draw(item.mesh);
        }
    };
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    drawAll(list.opaque);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    drawAll(list.blended);
    custom_.EndFrame();
    glDepthMask(GL_TRUE);
    glBindTexture(GL_TEXTURE_2D, 0);
    glBindVertexArray(0);
}

}  // namespace app::render

/*
 * Draws lists of meshes from one GLSL source that is compiled into a separate program for each set
 * of features in use. DrawOpaque and DrawSeeThrough set the blend and depth state and pass their
 * list to DrawItems, which skips items outside the view, asks ShadingOf what to work out at the
 * vertices, folds that with fog, shadows and material into a key, and gets the program from
 * VariantFor. Programs stay in variants_ once built. Init must run first: it stores the profile
 * that keys and defines depend on, and uploads the meshes.
 */
#include "app/render/MeshPass.h"

#include <algorithm>

#include "app/render/ClipVolume.h"
#include "app/render/DriverProfile.h"
#include "app/render/FaceCulling.h"
#include "app/render/ItemShading.h"
#include "app/render/SphereDetail.h"
#include "platform/core/Log.h"
#include "platform/render/RenderSettings.h"

namespace app::render {

namespace {

// Features are chosen when the program is built (FOG_MODE, SHADOWS, PATTERN, GLOSS, RIM): on
// software rasterisers every branch of a shader runs for every pixel, so a feature a material
// does not use must not be in its program at all. VERTEX_LIGHT (software drivers) shades the
// diffuse and ambient light per vertex; the shadow, highlight, rim and fog stay per pixel.
// VERTEX_SHADE (software drivers, small plain items) shades everything per vertex: the squad's
// bodies are a few pixels a facet, finer than the shadow map's texels, and the fog hardly moves
// across a shape that small, but every pixel of their many small triangles costs the CPU.
// VERTEX_FOG (software drivers, boxes cut into cells and small shapes) takes the distance the fog
// goes by from the vertices: across faces no bigger than a few metres it strays by a small part of
// a colour level from the distance worked out per pixel, which costs a CPU far more.
// SHADOW_TAPS (1 or 4, the driver's profile) is the same for every program of a context.
// The uniforms and the shading are shared by both stages.
const char* kShading = R"(
// A plain surface lit per vertex with the fog's distance there (the floors) has all but the sun's
// shadow worked out at its vertices: what it shows unshadowed and the sunlight the shadow takes.
// Across its cells that strays from the pixel's own answer by a colour level at most.
#define SUN_SPLIT (VERTEX_LIGHT && VERTEX_FOG && !VERTEX_SHADE && !GLOSS && !RIM && PATTERN == 0)
uniform vec4 uColor;
uniform vec3 uCamera;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform vec4 uFogColor;
uniform float uBrightness;  // on every colour shaded (CameraView::brightness)
uniform vec3 uFogParams;
uniform sampler2DShadow uShadowMap;
uniform float uShadowTexel;
uniform vec3 uSurface;       // gloss, emission, rim
uniform vec2 uPattern;       // kind (0 none, 1 checker, 2 stripes), metres per cell
uniform vec3 uPatternColor;
uniform vec3 uExtent;

// `coord`: the point in the sun's clip space.
float SunShadow(vec4 coord) {
#if SHADOWS
    vec3 p = coord.xyz / coord.w * 0.5 + 0.5;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
#if SHADOW_TAPS == 1
    // One hardware-filtered comparison (a bilinear 2 x 2): the driver's profile asks for it
    // where every lookup is paid by the CPU.
    return texture(uShadowMap, p);
#else
    // Four hardware-filtered comparisons (each a bilinear 2 x 2) spread by the softness: a smooth
    // penumbra of about four texels for a quarter of the cost of a 3 x 3 grid of them.
    vec2 d = vec2(uShadowTexel);
    float sum = texture(uShadowMap, vec3(p.xy + vec2(-d.x, -d.y), p.z)) + texture(uShadowMap, vec3(p.xy + vec2(d.x, -d.y), p.z)) +
                texture(uShadowMap, vec3(p.xy + vec2(-d.x, d.y), p.z)) + texture(uShadowMap, vec3(p.xy + vec2(d.x, d.y), p.z));
    return sum * 0.25;
#endif
#else
    return 1.0;
#endif
}

// `local`: the point in the renderer's box, in metres from its centre.
vec3 Albedo(vec3 local) {
#if PATTERN == 0
    return uColor.rgb;
#else
    vec3 cell = floor(local / uPattern.y + 0.5);
#if PATTERN == 1
    float odd = mod(cell.x + cell.y + cell.z, 2.0);
#else
    // Stripes run across the renderer's longest side.
    float along = uExtent.x >= uExtent.y && uExtent.x >= uExtent.z ? cell.x : (uExtent.y >= uExtent.z ? cell.y : cell.z);
    float odd = mod(along, 2.0);
#endif
    return mix(uColor.rgb, uPatternColor, odd);
#endif
}

// Wrapped diffuse: soft, low-contrast shading that never goes black on the far side.
float Diffuse(vec3 n) { return clamp((dot(n, uSunDir) + 0.15) / 1.15, 0.0, 1.0); }
vec3 Ambient(vec3 n) { return mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5); }

// The lit surface; `n` and `v` are unit vectors, the normal on the camera's side and towards the
// camera (read only for the highlight and the rim).
vec3 Surface(vec3 albedo, float diffuse, vec3 ambient, float shadow, vec3 n, vec3 v) {
    vec3 color = albedo * (ambient + uSunColor * diffuse * shadow);
#if GLOSS
    float gloss = uSurface.x;
    vec3 h = normalize(uSunDir + v);
    float highlight = pow(max(dot(n, h), 0.0), mix(8.0, 96.0, gloss)) * gloss * 0.6;
    color += uSunColor * highlight * shadow;
#endif
#if RIM
    float rim = pow(1.0 - max(dot(n, v), 0.0), 3.0) * uSurface.z;
    color += uAmbientSky * rim * 0.6;
#endif
    return mix(color, albedo * 1.15, uSurface.y);
}

// How much of a surface `d` metres away shows through the fog (1: all of it).
float FogFactor(float d) {
#if FOG_MODE == 1
    return clamp((uFogParams.y - d) / max(uFogParams.y - uFogParams.x, 0.0001), 0.0, 1.0);
#elif FOG_MODE == 2
    return exp(-uFogParams.z * d);
#elif FOG_MODE == 3
    return exp(-(uFogParams.z * d) * (uFogParams.z * d));
#else
    return 1.0;
#endif
}

vec3 Fogged(vec3 color, float d) { return mix(uFogColor.rgb, color, FogFactor(d)); }
)";

// Runs after kShading, whose functions and uniforms it uses. aPosition * uExtent turns a mesh
// point into metres from the box's centre, which Albedo needs for its cells. With SUN_SPLIT the
// final colour is vUnshadowed + vSunlight * shadow, because the shadow enters Surface() and
// Fogged() only as a factor of the sunlight. That factor's weight is diffuse * (1 - emission) *
// fog * brightness: with diffuse 1, emission 0.5, fog 0.8 and brightness 1, the shadow can take
// away 0.4 of albedo * uSunColor.
const char* kVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
uniform mat4 uModel;
uniform mat3 uNormal;
uniform mat4 uViewProj;
uniform mat4 uLightViewProj;
uniform float uNormalOffset;
#if VERTEX_SHADE
out vec3 vColor;
#else
out vec3 vWorld;
out vec3 vNormal;
out vec3 vLocal;
out vec4 vShadow;
#if VERTEX_LIGHT
out vec3 vAmbient;
out float vDiffuse;
#endif
#if SUN_SPLIT
out vec3 vUnshadowed;
out vec3 vSunlight;
#elif VERTEX_FOG
out float vDistance;
#endif
#endif
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vec3 normal = uNormal * aNormal;
    // Look the shadow up a little off the surface, along its normal: no self-shadowing stripes.
    vec4 shadowCoord = uLightViewProj * vec4(world.xyz + normalize(normal) * uNormalOffset, 1.0);
#if VERTEX_SHADE || VERTEX_LIGHT
    vec3 toCamera = uCamera - world.xyz;
    vec3 n = normalize(normal);
    if (dot(n, toCamera) < 0.0) n = -n;
    float diffuse = Diffuse(n);
#endif
#if VERTEX_SHADE
    float shadow = diffuse > 0.0 ? SunShadow(shadowCoord) : 1.0;
    vec3 color = Surface(Albedo(aPosition * uExtent), diffuse, Ambient(n), shadow, n, normalize(toCamera));
    vColor = Fogged(color, length(toCamera)) * uBrightness;
#else
    vWorld = world.xyz;
    vNormal = normal;
    vLocal = aPosition * uExtent;
    vShadow = shadowCoord;
#if SUN_SPLIT
    // Surface() and Fogged() taken apart around the shadow, which only scales the sunlight.
    float fog = FogFactor(length(toCamera));
    vec3 albedo = uColor.rgb;
    vUnshadowed = mix(uFogColor.rgb, mix(albedo * Ambient(n), albedo * 1.15, uSurface.y), fog) * uBrightness;
    vSunlight = albedo * uSunColor * (diffuse * (1.0 - uSurface.y) * fog * uBrightness);
#elif VERTEX_FOG
    vDistance = length(uCamera - world.xyz);
#endif
#if VERTEX_LIGHT
    // The sun's diffuse and the hemispheric ambient, shaded here and blended across the face.
    vDiffuse = diffuse;
    vAmbient = Ambient(n);
#endif
#endif
    gl_Position = uViewProj * world;
}
)";

// The inputs must follow the outputs of kVertex under the same #if conditions, or the program does
// not link; both stages get the same defines for this reason. The normal is normalized again
// because blending between vertices shortens it. Even with VERTEX_LIGHT it is still needed, for
// the highlight and the rim. Alpha is the item's own, untouched by fog and brightness.
const char* kFragment = R"(
#if VERTEX_SHADE
in vec3 vColor;
#else
in vec3 vWorld;
in vec3 vNormal;
in vec3 vLocal;
in vec4 vShadow;
#if VERTEX_LIGHT
in vec3 vAmbient;
in float vDiffuse;
#endif
#if SUN_SPLIT
in vec3 vUnshadowed;
in vec3 vSunlight;
#elif VERTEX_FOG
in float vDistance;
#endif
#endif
out vec4 fragColor;

void main() {
#if VERTEX_SHADE
    fragColor = vec4(vColor, uColor.a);
#elif SUN_SPLIT
    // Where the face is turned from the sun its sunlight is nothing: the lookup needs no test.
    fragColor = vec4(vUnshadowed + vSunlight * SunShadow(vShadow), uColor.a);
#else
    vec3 toCamera = uCamera - vWorld;
    vec3 n = normalize(vNormal);
    vec3 v = normalize(toCamera);
    // Both sides of planes and quads are seen: light the side that faces the camera.
    if (dot(n, v) < 0.0) n = -n;
#if VERTEX_LIGHT
    float diffuse = vDiffuse;
    vec3 ambient = vAmbient;
#else
    float diffuse = Diffuse(n);
    vec3 ambient = Ambient(n);
#endif
    // Faces turned from the sun are in their own shade: no lookup needed.
    float shadow = diffuse > 0.0 ? SunShadow(vShadow) : 1.0;
    vec3 color = Surface(Albedo(vLocal), diffuse, ambient, shadow, n, v);
#if VERTEX_FOG
    float d = vDistance;
#else
    float d = length(toCamera);
#endif
    fragColor = vec4(Fogged(color, d) * uBrightness, uColor.a);
#endif
}
)";

}  // namespace

// The program key: fog mode (2 bits), shadows, pattern kind (2 bits), gloss, rim, vertex light,
// vertex shade, vertex fog.
int MeshPass::KeyOf(int fogMode, bool shadows, const platform::Material& m, ItemShading shading) const {
    // The clamp keeps the pattern within its two bits: a value of 4 would shift to 32 and read as
    // gloss.
    int pattern = std::clamp(int(m.pattern), 0, 2);
    // Only whether gloss and rim are above zero counts, so materials that differ in strength share
    // a program and pass the strength as a uniform. Fog mode 3 with shadows, pattern 2, gloss and
    // rim gives 3 + 4 + 16 + 32 + 64 = 119. With every bit set and pattern 2 the key is 1015,
    // within the 1024 slots of variants_.
    return fogMode | (shadows ? 4 : 0) | (pattern << 3) | (m.gloss > 0.0f ? 32 : 0) | (m.rim > 0.0f ? 64 : 0) |
           (profile_.vertexLighting ? 128 : 0) | (shading.perVertex ? 256 : 0) | (shading.fogPerVertex ? 512 : 0);
}

// Unpacks the key into #defines, the reverse of KeyOf: a bit moved in one must move in the other.
// For key 119, (119 >> 3) & 3 gives PATTERN 2. The pass keeps ownership of the returned program.
MeshPass::Variant* MeshPass::VariantFor(int key, std::string& error) {
    std::unique_ptr<Variant>& slot = variants_[size_t(key)];
    if (slot) return slot->failed ? nullptr : slot.get();
    // The slot is filled before the build, so a failed program is remembered and not compiled
    // again for every item that asks for it.
    slot = std::make_unique<Variant>();
    // The defines must come before kShading, which tests them. The version line is not here:
    // GlProgram puts it in front, as GLSL wants it first.
    std::string features = "#define FOG_MODE " + std::to_string(key & 3) + "\n#define SHADOWS " + std::to_string((key >> 2) & 1) +
                           "\n#define PATTERN " + std::to_string((key >> 3) & 3) + "\n#define GLOSS " +
                           std::to_string((key >> 5) & 1) + "\n#define RIM " + std::to_string((key >> 6) & 1) +
                           "\n#define VERTEX_LIGHT " + std::to_string((key >> 7) & 1) + "\n#define VERTEX_SHADE " +
                           std::to_string((key >> 8) & 1) + "\n#define VERTEX_FOG " + std::to_string((key >> 9) & 1) +
                           "\n#define SHADOW_TAPS " + std::to_string(profile_.shadowTaps) +
                           "\nprecision highp float;\nprecision highp sampler2DShadow;\n" + kShading;
    std::string vertex = features + kVertex;
    std::string fragment = features + kFragment;
    if (!slot->program.Build(vertex.c_str(), fragment.c_str(), error)) {
        slot->failed = true;
        return nullptr;
    }
    Variant& v = *slot;
    // A uniform that this set of features leaves out gets location -1, and GL ignores a glUniform
    // call to -1, so the drawing code can set them all without asking which exist.
    for (auto [location, name] : {std::pair{&v.uModel, "uModel"}, {&v.uNormal, "uNormal"}, {&v.uViewProj, "uViewProj"},
                                  {&v.uExtent, "uExtent"}, {&v.uColor, "uColor"}, {&v.uCamera, "uCamera"},
                                  {&v.uSunDir, "uSunDir"}, {&v.uSunColor, "uSunColor"}, {&v.uAmbientSky, "uAmbientSky"},
                                  {&v.uAmbientGround, "uAmbientGround"}, {&v.uFogColor, "uFogColor"}, {&v.uBrightness, "uBrightness"},
                                  {&v.uFogParams, "uFogParams"}, {&v.uShadowMap, "uShadowMap"},
                                  {&v.uLightViewProj, "uLightViewProj"}, {&v.uShadowTexel, "uShadowTexel"},
                                  {&v.uNormalOffset, "uNormalOffset"}, {&v.uSurface, "uSurface"}, {&v.uPattern, "uPattern"},
                                  {&v.uPatternColor, "uPatternColor"}})
        *location = v.program.Uniform(name);
    return slot.get();
}

bool MeshPass::Init(const DriverProfile& profile, std::string& error) {
    // Stored before the first KeyOf or VariantFor, which read vertexLighting and shadowTaps from
    // it.
    profile_ = profile;
    // The richest program proves the source compiles; the others are built when first drawn.
    platform::Material richest;
    richest.pattern = platform::MaterialPattern::Stripes;
    richest.gloss = richest.rim = 1;
    if (!VariantFor(KeyOf(3, true, richest, {}), error) || !VariantFor(KeyOf(0, false, platform::Material{}, {}), error))
        return false;
    // ShadingOf asks for fog at the vertices only when the cell size is above zero, so other
    // drivers skip this build. Gloss, rim and pattern turn SUN_SPLIT off, so this compiles the
    // vDistance form.
    if (profile_.vertexFogCell > 0 && !VariantFor(KeyOf(3, true, richest, {.fogPerVertex = true}), error)) return false;
    platform::Material plain;
    plain.gloss = plain.rim = 1;
    // ShadingOf shades wholly at the vertices only materials without a pattern, so this one leaves
    // the pattern at its default. With a radius limit of 0 no item qualifies, since negative radii
    // are turned away first.
    if (profile_.vertexShadeRadius > 0 && !VariantFor(KeyOf(3, true, plain, {.perVertex = true}), error)) return false;
    meshes_.Upload();
    return true;
}

void MeshPass::DrawItems(const CameraView& view, const std::vector<DrawItem>& items, GLuint shadowMap,
                         const ShadowFrustum& frustum, bool cullBackFaces) {
    const platform::RenderSettingsState& look = platform::RenderSettings::Current();
    const platform::SceneLighting& light = look.lighting;
    int fogMode = !look.fog ? 0 : look.fogMode == platform::FogMode::Linear ? 1 : look.fogMode == platform::FogMode::Exponential ? 2 : 3;
    platform::Vec3 sun = light.toSun.Normalized();
    float si = light.sunIntensity, ai = light.ambientIntensity;
    // Counts calls, not frames: the opaque and the see-through pass each advance it, so each
    // uploads its own view and light. It is raised before use, so a newly built program, whose
    // frame is 0, counts as out of date.
    ++frame_;
    // The frame's uniforms, set once per program and frame, when it is first used.
    auto begin = [&](Variant& v) {
        // Comes before the early return, because glUniform calls go to the program in use. For
        // items using programs A, B, A, the third only switches back to A and uploads nothing
        // shared.
        v.program.Use();
        if (v.frame == frame_) return;
        v.frame = frame_;
        glUniformMatrix4fv(v.uViewProj, 1, GL_FALSE, view.viewProjection.m);
        glUniform3f(v.uCamera, view.position.x, view.position.y, view.position.z);
        glUniform3f(v.uSunDir, sun.x, sun.y, sun.z);
        glUniform3f(v.uSunColor, light.sunColor.r * si, light.sunColor.g * si, light.sunColor.b * si);
        glUniform3f(v.uAmbientSky, light.ambientSky.r * ai, light.ambientSky.g * ai, light.ambientSky.b * ai);
        glUniform3f(v.uAmbientGround, light.ambientGround.r * ai, light.ambientGround.g * ai, light.ambientGround.b * ai);
        glUniform4f(v.uFogColor, look.fogColor.r, look.fogColor.g, look.fogColor.b, 1);
        // Linear fog reads the first two values, both exponential modes only the density. With
        // start 10 and end 50, a surface 30 away keeps (50 - 30) / 40 = half its colour.
        glUniform3f(v.uFogParams, look.fogStartDistance, look.fogEndDistance, look.fogDensity);
        glUniform1f(v.uBrightness, view.brightness);
        glUniformMatrix4fv(v.uLightViewProj, 1, GL_FALSE, frustum.lightViewProj.m);
        // How far the four shadow taps lie from the point on each axis, as a fraction of the map's
        // width: softness 2 with mapSize 2048 gives 2 / 2048. Without a map the division is
        // skipped.
        glUniform1f(v.uShadowTexel, shadowMap ? light.shadowSoftness / float(frustum.mapSize) : 0.0f);
        // The vertex shader moves the shadow lookup this far along the unit normal, in world
        // units.
        glUniform1f(v.uNormalOffset, frustum.texelWorld);
        glUniform1i(v.uShadowMap, 0);
    };
    glActiveTexture(GL_TEXTURE0);
    // When this is 0 the key has no shadow bit either, so the programs used do not sample the
    // texture.
    glBindTexture(GL_TEXTURE_2D, shadowMap);

    glEnable(GL_DEPTH_TEST);
    FaceCulling culling(cullBackFaces);
    const ClipVolume volume(view.viewProjection);
    Variant* current = nullptr;
    int drawn = 0;
    for (const DrawItem& item : items) {
        // Tested before the program lookup, so an item out of view causes no build, no uploads and
        // no step towards the next flush.
        if (!volume.MayHold(item.center, item.radius)) continue;
        const platform::Material& m = *item.material;
        std::string error;
        const ItemShading shading = ShadingOf(item, profile_);
        Variant* v = VariantFor(KeyOf(fogMode, shadowMap != 0, m, shading), error);
        if (!v) {
            // The reason is filled in only on the first failure, so each broken program is logged
            // once; its items are left out of the picture from then on.
            if (!error.empty()) platform::Log::Error("MeshPass: a material's program does not build: " + error);
            continue;
        }
        if (v != current) begin(*v), current = v;
        glUniformMatrix4fv(v->uModel, 1, GL_FALSE, item.model.m);
        glUniformMatrix3fv(v->uNormal, 1, GL_FALSE, item.normal);
        glUniform3f(v->uExtent, item.extent.x, item.extent.y, item.extent.z);
        glUniform4f(v->uColor, item.color.r, item.color.g, item.color.b, item.color.a);
        // Emission blends the lit colour towards albedo * 1.15: at 1 light and shadow no longer
        // show, but fog and brightness still apply.
        glUniform3f(v->uSurface, m.gloss, m.emission, m.rim);
        // Albedo divides by the scale, so one of 0.001 or less becomes 0.25 m. Cells are centred
        // on the origin: at 0.25 m, a point at 0.3 gives floor(1.2 + 0.5) = 1, and one at 0.1
        // gives 0.
        glUniform2f(v->uPattern, float(int(m.pattern)), m.patternScale > 0.001f ? m.patternScale : 0.25f);
        glUniform3f(v->uPatternColor, m.patternColor.r, m.patternColor.g, m.patternColor.b);
        culling.Apply(item);
        // Only a box can be tiled. One that fits a single cell on each axis keeps {1, 1, 1} and is
        // drawn the ordinary way.
        if (shading.Tiled()) meshes_.DrawTiledCube(shading.cubeCells);
        else meshes_.Draw(MeshToDraw(item, view.viewProjection, view.pixelsHigh), item.custom);
        // The driver rasterises the draws handed so far while the next ones are prepared.
        if (profile_.flushEveryDraws > 0 && ++drawn % profile_.flushEveryDraws == 0) glFlush();
    }
    // Unbound so that the shadow map is not still set for sampling when something next draws into
    // it. The depth test and the last program stay on.
    glBindTexture(GL_TEXTURE_2D, 0);
    glBindVertexArray(0);
}

void MeshPass::DrawOpaque(const CameraView& view, const DrawList& list, GLuint shadowMap, const ShadowFrustum& frustum) {
    glDisable(GL_BLEND);
    // Depth is written here so that what is drawn later, see-through items included, is hidden
    // behind these.
    glDepthMask(GL_TRUE);
    DrawItems(view, list.opaque, shadowMap, frustum, true);
}

void MeshPass::DrawSeeThrough(const CameraView& view, const DrawList& list, GLuint shadowMap, const ShadowFrustum& frustum) {
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    // Items are blended in list order and not sorted here, so the list must already run from far
    // to near. The depth test still hides them behind opaque shapes, but with depth writes off
    // they do not hide each other.
    DrawItems(view, list.blended, shadowMap, frustum, false);  // both sides of see-through shapes show
    // Turned back on because glClear leaves the depth buffer alone while the mask is off.
    glDepthMask(GL_TRUE);
}

}  // namespace app::render

#include "app/render/MeshPass.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"

namespace app::render {

namespace {

using platform::Vec3;

const char* kVertex = R"(
precision highp float;
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
uniform mat4 uModel;
uniform mat3 uNormal;
uniform mat4 uViewProj;
out vec3 vWorld;
out vec3 vNormal;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = uNormal * aNormal;
    gl_Position = uViewProj * world;
}
)";

const char* kFragment = R"(
precision mediump float;
in vec3 vWorld;
in vec3 vNormal;
uniform vec4 uColor;
uniform vec3 uCamera;
uniform vec3 uAmbient;
uniform vec3 uLight;
uniform vec4 uFogColor;
uniform int uFogMode;
uniform vec3 uFogParams;
out vec4 fragColor;
void main() {
    vec3 n = normalize(vNormal);
    vec3 toCamera = uCamera - vWorld;
    // Both sides of planes and quads are seen: light the side that faces the camera.
    if (dot(n, toCamera) < 0.0) n = -n;
    float diffuse = max(dot(n, -uLight), 0.0);
    vec3 color = uColor.rgb * (uAmbient * 0.75 + vec3(0.55) * diffuse);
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

struct DrawItem {
    Matrix4 model;
    float normal[9];
    UnitMesh mesh;
    platform::Color color;
    float distance;
};

// Model and normal matrices of a unit mesh placed at `center` with extent `size` in the node.
DrawItem MakeItem(const platform::SceneNode& node, Vec3 center, Vec3 size, UnitMesh mesh, platform::Color color,
                  Vec3 camera) {
    DrawItem item;
    Vec3 position = node.Position();
    platform::Quat rotation = node.Rotation();
    Vec3 scale = node.LossyScale();
    item.model = Matrix4::TRS(position, rotation, scale) * Matrix4::Translation(center) * Matrix4::Scale(size);
    Vec3 total{scale.x * size.x, scale.y * size.y, scale.z * size.z};
    Vec3 axes[3] = {rotation * Vec3{1, 0, 0}, rotation * Vec3{0, 1, 0}, rotation * Vec3{0, 0, 1}};
    for (int c = 0; c < 3; ++c) {
        float s = total[c];
        float inv = std::fabs(s) > 1e-6f ? 1.0f / s : 0.0f;
        item.normal[c * 3 + 0] = axes[c].x * inv;
        item.normal[c * 3 + 1] = axes[c].y * inv;
        item.normal[c * 3 + 2] = axes[c].z * inv;
    }
    item.mesh = mesh;
    item.color = color;
    Vec3 at = item.model.TransformPoint({0, 0, 0}) - camera;
    item.distance = at.x * at.x + at.y * at.y + at.z * at.z;
    return item;
}

void AddRenderer(const platform::MeshRenderer& r, Vec3 camera, std::vector<DrawItem>& out) {
    const platform::SceneNode& node = r.Node();
    platform::Color c = r.material.color;
    switch (r.shape) {
        case platform::PrimitiveShape::Cube: out.push_back(MakeItem(node, r.center, r.size, UnitMesh::Cube, c, camera)); break;
        case platform::PrimitiveShape::Sphere: out.push_back(MakeItem(node, r.center, r.size, UnitMesh::Sphere, c, camera)); break;
        case platform::PrimitiveShape::Cylinder: out.push_back(MakeItem(node, r.center, r.size, UnitMesh::Cylinder, c, camera)); break;
        case platform::PrimitiveShape::Plane: out.push_back(MakeItem(node, r.center, r.size, UnitMesh::Plane, c, camera)); break;
        case platform::PrimitiveShape::Quad: out.push_back(MakeItem(node, r.center, r.size, UnitMesh::Quad, c, camera)); break;
        case platform::PrimitiveShape::Capsule: {
            // A body of the height left over by the two round ends.
            float diameter = std::min(r.size.x, r.size.z);
            float body = std::max(r.size.y - diameter, 0.0f);
            Vec3 end{r.size.x, std::min(diameter, r.size.y), r.size.z};
            out.push_back(MakeItem(node, r.center, {r.size.x, body, r.size.z}, UnitMesh::Cylinder, c, camera));
            out.push_back(MakeItem(node, r.center + Vec3{0, body * 0.5f, 0}, end, UnitMesh::Sphere, c, camera));
            out.push_back(MakeItem(node, r.center - Vec3{0, body * 0.5f, 0}, end, UnitMesh::Sphere, c, camera));
            break;
        }
    }
}

}  // namespace

bool MeshPass::Init(std::string& error) {
    if (!program_.Build(kVertex, kFragment, error)) return false;
    meshes_.Upload();
    uModel_ = program_.Uniform("uModel");
    uNormal_ = program_.Uniform("uNormal");
    uViewProj_ = program_.Uniform("uViewProj");
    uColor_ = program_.Uniform("uColor");
    uCamera_ = program_.Uniform("uCamera");
    uAmbient_ = program_.Uniform("uAmbient");
    uLight_ = program_.Uniform("uLight");
    uFogColor_ = program_.Uniform("uFogColor");
    uFogMode_ = program_.Uniform("uFogMode");
    uFogParams_ = program_.Uniform("uFogParams");
    return true;
}

void MeshPass::Draw(const CameraView& view) {
    if (!platform::Engine::HasCurrent()) return;
    std::vector<DrawItem> opaque, blended;
    for (const platform::MeshRenderer* r : platform::Engine::Current().FindObjectsOfType<platform::MeshRenderer>()) {
        if (!r->IsVisible() || r->material.color.a <= 0.001f) continue;
        bool seeThrough = r->material.transparent || r->material.color.a < 0.999f;
        AddRenderer(*r, view.position, seeThrough ? blended : opaque);
    }
    std::stable_sort(blended.begin(), blended.end(), [](const DrawItem& a, const DrawItem& b) { return a.distance > b.distance; });

    const platform::RenderSettingsState& look = platform::RenderSettings::Current();
    program_.Use();
    glUniformMatrix4fv(uViewProj_, 1, GL_FALSE, view.viewProjection.m);
    glUniform3f(uCamera_, view.position.x, view.position.y, view.position.z);
    glUniform3f(uAmbient_, look.ambientColor.r, look.ambientColor.g, look.ambientColor.b);
    // Sunlight from above, slightly from the front-left, so box faces read apart.
    Vec3 light = Vec3{0.35f, -1.0f, 0.55f}.Normalized();
    glUniform3f(uLight_, light.x, light.y, light.z);
    glUniform4f(uFogColor_, look.fogColor.r, look.fogColor.g, look.fogColor.b, 1);
    int mode = !look.fog ? 0 : look.fogMode == platform::FogMode::Linear ? 1 : look.fogMode == platform::FogMode::Exponential ? 2 : 3;
    glUniform1i(uFogMode_, mode);
    glUniform3f(uFogParams_, look.fogStartDistance, look.fogEndDistance, look.fogDensity);

    glEnable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    auto drawAll = [&](const std::vector<DrawItem>& items) {
        for (const DrawItem& item : items) {
            glUniformMatrix4fv(uModel_, 1, GL_FALSE, item.model.m);
            glUniformMatrix3fv(uNormal_, 1, GL_FALSE, item.normal);
            glUniform4f(uColor_, item.color.r, item.color.g, item.color.b, item.color.a);
            meshes_.Draw(item.mesh);
        }
    };
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    drawAll(opaque);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    drawAll(blended);
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
}

}  // namespace app::render

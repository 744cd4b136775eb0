#include "app/render/DrawList.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/SceneNode.h"
#include "platform/ui/Graphic.h"

namespace app::render {

namespace {

using platform::Vec3;

// A unit mesh placed at `center` with extent `size` in the renderer's node.
DrawItem MakeItem(const platform::MeshRenderer& r, Vec3 center, Vec3 size, UnitMesh mesh, Vec3 camera) {
    const platform::SceneNode& node = r.Node();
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
    item.extent = {std::fabs(total.x), std::fabs(total.y), std::fabs(total.z)};
    item.mirrored = total.x * total.y * total.z < 0;
    item.mesh = mesh;
    item.material = &r.material;
    item.color = r.material.color;
    item.castsShadow = r.castShadows;
    item.center = item.model.TransformPoint({0, 0, 0});
    Vec3 at = item.center - camera;
    item.distance = at.x * at.x + at.y * at.y + at.z * at.z;
    // Every unit mesh lies within the unit box about its centre (saw teeth included).
    item.radius = 0.5f * std::sqrt(item.extent.x * item.extent.x + item.extent.y * item.extent.y + item.extent.z * item.extent.z);
    return item;
}

UnitMesh MeshOf(platform::PrimitiveShape shape) {
    switch (shape) {
        case platform::PrimitiveShape::Sphere: return UnitMesh::Sphere;
        case platform::PrimitiveShape::Cylinder: return UnitMesh::Cylinder;
        case platform::PrimitiveShape::Plane: return UnitMesh::Plane;
        case platform::PrimitiveShape::Quad: return UnitMesh::Quad;
        case platform::PrimitiveShape::SawBlade: return UnitMesh::SawBlade;
        case platform::PrimitiveShape::Pyramid: return UnitMesh::Pyramid;
        case platform::PrimitiveShape::Cone: return UnitMesh::Cone;
        case platform::PrimitiveShape::Disc: return UnitMesh::Disc;
        default: return UnitMesh::Cube;
    }
}

void AddRenderer(const platform::MeshRenderer& r, Vec3 camera, std::vector<DrawItem>& out) {
    // A node with a run-time mesh draws that mesh in the renderer's material; shape `Mesh` draws
    // nothing until its filter holds one with triangles (a vision fan before its first frame).
    const auto* filter = r.Node().GetComponent<platform::MeshFilter>();
    if (filter && filter->mesh) {
        if (filter->mesh->TriangleCount() == 0) return;
        out.push_back(MakeItem(r, r.center, r.size, UnitMesh::Cube, camera));
        out.back().custom = filter->mesh.get();
        out.back().radius = -1;  // its vertices may lie anywhere about the node
        return;
    }
    if (r.shape == platform::PrimitiveShape::Mesh) return;
    if (r.shape != platform::PrimitiveShape::Capsule) {
        // A sphere's facets are chosen by each pass from its size there (SphereDetail.h).
        out.push_back(MakeItem(r, r.center, r.size, MeshOf(r.shape), camera));
        return;
    }
    // A body of the height left over by the two round ends.
    float diameter = std::min(r.size.x, r.size.z);
    float body = std::max(r.size.y - diameter, 0.0f);
    Vec3 end{r.size.x, std::min(diameter, r.size.y), r.size.z};
    out.push_back(MakeItem(r, r.center, {r.size.x, body, r.size.z}, UnitMesh::Cylinder, camera));
    out.push_back(MakeItem(r, r.center + Vec3{0, body * 0.5f, 0}, end, UnitMesh::Sphere, camera));
    out.push_back(MakeItem(r, r.center - Vec3{0, body * 0.5f, 0}, end, UnitMesh::Sphere, camera));
}

// A selected object (an enabled Outline on its node, see OutlineSelectionResponse) gets a glowing
// shell: a copy of each of its meshes, a little larger about its centre, see-through in the
// outline's colour.
void AddOutline(const platform::MeshRenderer& r, const std::vector<DrawItem>& from, size_t first,
                std::vector<DrawItem>& out) {
    const auto* outline = r.Node().GetComponent<platform::Outline>();
    if (!outline || !outline->IsActiveAndEnabled()) return;
    static const platform::Material glow = [] {
        platform::Material m;
        m.transparent = true;
        m.emission = 1;
        m.gloss = 0;
        return m;
    }();
    constexpr float kGrow = 1.12f;
    const size_t last = from.size();
    for (size_t i = first; i < last; ++i) {
        DrawItem shell = from[i];
        shell.model = shell.model * Matrix4::Scale({kGrow, kGrow, kGrow});
        shell.material = &glow;
        platform::Color c = outline->effectColor;
        shell.color = {c.r, c.g, c.b, c.a > 0.05f ? c.a : 0.5f};
        shell.castsShadow = false;
        if (shell.radius >= 0) shell.radius *= kGrow;
        out.push_back(shell);
    }
}

}  // namespace

void DrawList::Collect(Vec3 camera) {
    opaque.clear();
    blended.clear();
    if (!platform::Engine::HasCurrent()) return;
    for (const platform::MeshRenderer* r : platform::Engine::Current().FindObjectsOfType<platform::MeshRenderer>()) {
        if (!r->IsVisible() || r->material.color.a <= 0.001f) continue;
        bool seeThrough = r->material.transparent || r->material.color.a < 0.999f;
        std::vector<DrawItem>& target = seeThrough ? blended : opaque;
        size_t first = target.size();
        AddRenderer(*r, camera, target);
        AddOutline(*r, target, first, blended);
    }
    std::stable_sort(blended.begin(), blended.end(), [](const DrawItem& a, const DrawItem& b) { return a.distance > b.distance; });
    // Opaque ones near to far: hidden surfaces fail the depth test before they are shaded.
    std::stable_sort(opaque.begin(), opaque.end(), [](const DrawItem& a, const DrawItem& b) { return a.distance < b.distance; });
}

}  // namespace app::render

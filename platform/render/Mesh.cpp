/*
 * Holds an indexed triangle mesh whose setters reject bad indices, and builds subdivided boxes for
 * filters that have no mesh of their own. Because each stored index is checked against the vertex
 * list, the normal and soup code can index without testing. Versions count changes per mesh, so
 * equal versions of two meshes say nothing about their content.
 */
#include "platform/render/Mesh.h"

#include <algorithm>
#include <atomic>
#include <stdexcept>
#include <string>

#include "platform/reflect/FieldVisitor.h"
#include "platform/reflect/TypeRegistry.h"

namespace platform {

uint64_t Mesh::NextId() {
    static std::atomic<uint64_t> next{1};
    // Relaxed order is enough: only the uniqueness of the number matters, and no other data is
    // published with it.
    return next.fetch_add(1, std::memory_order_relaxed);
}

Mesh::Mesh(std::vector<Vec3> vertices, std::vector<uint32_t> triangles) {
    // Vertices go in first, as SetTriangles checks indices against them.
    vertices_ = std::move(vertices);
    SetTriangles(std::move(triangles));
}

void Mesh::Clear() {
    vertices_.clear();
    triangles_.clear();
    normals_.clear();
    ++version_;
}

void Mesh::SetVertices(std::vector<Vec3> vertices) {
    // While triangles exist the vertex count is fixed, or stored indices could point past the end.
    // To change the count, call Clear first. The throw comes before any change, so the mesh stays
    // as it was.
    if (!triangles_.empty() && vertices.size() != vertices_.size())
        throw std::invalid_argument("Mesh::SetVertices: " + std::to_string(vertices.size()) + " vertices for a mesh of " +
                                    std::to_string(vertices_.size()));
    vertices_ = std::move(vertices);
    ++version_;
}

// Both checks finish before the assignment, so a rejected list leaves the old triangles and
// version in place.
void Mesh::SetTriangles(std::vector<uint32_t> triangles) {
    if (triangles.size() % 3 != 0) throw std::invalid_argument("Mesh::SetTriangles: index count is not a multiple of 3");
    for (uint32_t i : triangles)
        if (i >= vertices_.size())
            throw std::invalid_argument("Mesh::SetTriangles: index " + std::to_string(i) + " past " +
                                        std::to_string(vertices_.size()) + " vertices");
    triangles_ = std::move(triangles);
    ++version_;
}

void Mesh::RecalculateNormals() {
    normals_.assign(vertices_.size(), Vec3{});
    for (size_t t = 0; t + 2 < triangles_.size(); t += 3) {
        const uint32_t a = triangles_[t], b = triangles_[t + 1], c = triangles_[t + 2];
        const Vec3 n = Vec3::Cross(vertices_[b] - vertices_[a], vertices_[c] - vertices_[a]);
        normals_[a] = normals_[a] + n;
        normals_[b] = normals_[b] + n;
        normals_[c] = normals_[c] + n;
    }
    for (Vec3& n : normals_) n = n.Normalized();
    ++version_;
}

MeshBounds Mesh::Bounds() const {
    if (vertices_.empty()) return {};
    Vec3 lo = vertices_[0], hi = vertices_[0];
    for (const Vec3& v : vertices_) {
        lo = Vec3::Min(lo, v);
        hi = Vec3::Max(hi, v);
    }
    return {(lo + hi) * 0.5f, (hi - lo) * 0.5f};
}

// Expands the indices to three positions per triangle, repeating shared vertices.
std::vector<Vec3> Mesh::TriangleSoup() const {
    std::vector<Vec3> soup;
    soup.reserve(triangles_.size());
    for (uint32_t i : triangles_) soup.push_back(vertices_[i]);
    return soup;
}

std::shared_ptr<Mesh> Mesh::Box(Vec3 size, int divisions) {
    // Zero or negative divisions count as 1, which also keeps the divisions by n below valid.
    const int n = std::max(1, divisions);
    std::vector<Vec3> vertices;
    std::vector<uint32_t> triangles;
    // Each face: a normal axis, its sign, and two in-plane axes ordered so the winding faces out.
    struct Face { Vec3 normal, u, v; };
    const Face faces[] = {{{1, 0, 0}, {0, 0, -1}, {0, 1, 0}}, {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
                          {{0, 1, 0}, {1, 0, 0}, {0, 0, -1}}, {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
                          {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},  {{0, 0, -1}, {-1, 0, 0}, {0, 1, 0}}};
    for (const Face& f : faces) {
        // Each face adds its own (n + 1)² vertices, so edges between faces share none. With n = 2
        // that is 9 per face, 54 in all, and 48 triangles.
        const auto base = static_cast<uint32_t>(vertices.size());
        for (int j = 0; j <= n; ++j)
            for (int i = 0; i <= n; ++i) {
                // Runs from -0.5 to 0.5; for n = 2 the steps are -0.5, 0 and 0.5.
                const float a = static_cast<float>(i) / static_cast<float>(n) - 0.5f;
                const float b = static_cast<float>(j) / static_cast<float>(n) - 0.5f;
                // The point lies on a unit cube around the origin and is then stretched per axis:
                // size.x = 4 puts the first face at x = 2.
                vertices.push_back(Vec3::Scale(f.normal * 0.5f + f.u * a + f.v * b, size));
            }
        const auto row = static_cast<uint32_t>(n + 1);
        for (uint32_t j = 0; j < static_cast<uint32_t>(n); ++j)
            for (uint32_t i = 0; i < static_cast<uint32_t>(n); ++i) {
                // Lower corner of a grid cell. With n = 2 and base 0, cell i = 1, j = 1 gives k =
                // 4 and the triangles 4, 7, 5 and 5, 7, 8.
                const uint32_t k = base + j * row + i;
                triangles.insert(triangles.end(), {k, k + row, k + 1, k + 1, k + row, k + row + 1});
            }
    }
    return std::make_shared<Mesh>(std::move(vertices), std::move(triangles));
}

MeshBounds MeshFilter::Bounds() const {
    // Non-zero extents win even over a mesh that is set, and the box is then centred on the
    // origin.
    if (boundsExtents != Vec3{} || !mesh) return {Vec3{}, boundsExtents};
    return mesh->Bounds();
}

void MeshFilter::Awake() {
    // Non-zero extents also suppress the default box, so such a filter stays without a mesh unless
    // one is assigned.
    if (!mesh && boundsExtents == Vec3{}) mesh = Mesh::Box(boxSize, boxDivisions);
}

void MeshFilter::VisitFields(FieldVisitor& v) {
    v.Field("boxSize", boxSize);
    v.Field("boxDivisions", boxDivisions);
    v.Field("boundsExtents", boundsExtents);
}

SQUAD_REGISTER_COMPONENT(MeshFilter);

}  // namespace platform

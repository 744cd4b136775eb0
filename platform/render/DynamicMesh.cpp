/*
 * Stores mesh data that code may rebuild often, stamping each change with a number from one
 * process-wide counter. Setters accept any indices, and the normal calculation skips triples that
 * don't fit. Normals are not updated by the setters, so call RecalculateNormals after both lists
 * are in place.
 */
#include "platform/render/DynamicMesh.h"

#include <atomic>

#include "platform/reflect/FieldVisitor.h"
#include "platform/reflect/TypeRegistry.h"

namespace platform {

namespace {

// The first change gets 1, which leaves 0 for meshes never changed.
uint64_t NextVersion() {
    static std::atomic<uint64_t> counter{0};
    return ++counter;
}

}  // namespace

void Mesh::Clear() {
    vertices_.clear();
    triangles_.clear();
    normals_.clear();
    version_ = NextVersion();
}

void Mesh::SetVertices(std::vector<Vec3> vertices) {
    vertices_ = std::move(vertices);
    version_ = NextVersion();
}

void Mesh::SetTriangles(std::vector<int> triangles) {
    triangles_ = std::move(triangles);
    version_ = NextVersion();
}

void Mesh::RecalculateNormals() {
    normals_.assign(vertices_.size(), Vec3{});
    const int count = static_cast<int>(vertices_.size());
    // Leftover indices are ignored: with 7, t takes 0 and 3 and the last index is unused.
    for (size_t t = 0; t + 2 < triangles_.size(); t += 3) {
        int a = triangles_[t], b = triangles_[t + 1], c = triangles_[t + 2];
        if (a < 0 || b < 0 || c < 0 || a >= count || b >= count || c >= count) continue;
        // Left unnormalised, its length is twice the triangle's area, so larger faces weigh more
        // in the sum.
        Vec3 n = Vec3::Cross(vertices_[b] - vertices_[a], vertices_[c] - vertices_[a]);
        normals_[a] = normals_[a] + n;
        normals_[b] = normals_[b] + n;
        normals_[c] = normals_[c] + n;
    }
    for (Vec3& n : normals_) n = n.Normalized();
    version_ = NextVersion();
}

MeshBounds Mesh::Bounds() const {
    if (vertices_.empty()) return {};
    // Starting from a vertex, not zero, keeps the origin out of the box.
    Vec3 lo = vertices_[0], hi = vertices_[0];
    for (const Vec3& v : vertices_) {
        lo = Vec3::Min(lo, v);
        hi = Vec3::Max(hi, v);
    }
    return {(lo + hi) * 0.5f, (hi - lo) * 0.5f};
}

MeshBounds MeshFilter::Bounds() const {
    if (mesh && !mesh->Vertices().empty()) return mesh->Bounds();
    return {Vec3{}, boundsExtents};
}

void MeshFilter::VisitFields(FieldVisitor& v) { v.Field("boundsExtents", boundsExtents); }

SQUAD_REGISTER_COMPONENT(MeshFilter);

}  // namespace platform

#pragma once
// A triangle mesh built by code (vision fans, generated planes) and the slot on a node that holds
// it. The window runtime draws a filter's mesh each frame in the material of the MeshRenderer on
// the same node, so a mesh rebuilt every frame shows its newest shape; headless runs keep the data.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/math/Vector.h"

namespace platform {

struct MeshBounds {
    Vec3 center{};
    Vec3 extents{};  // half sizes
};

class Mesh {
public:
    std::string name;

    void Clear();
    void SetVertices(std::vector<Vec3> vertices);
    // Index triples into the vertices; a triple naming a missing vertex is dropped when drawn.
    void SetTriangles(std::vector<int> triangles);
    // One normal per vertex: the normalised sum of the faces that use it.
    void RecalculateNormals();

    const std::vector<Vec3>& Vertices() const { return vertices_; }
    const std::vector<int>& Triangles() const { return triangles_; }
    const std::vector<Vec3>& Normals() const { return normals_; }
    size_t TriangleCount() const { return triangles_.size() / 3; }
    // Axis-aligned bounds of the vertices (zero for an empty mesh).
    MeshBounds Bounds() const;
    // Raised on every change; the renderer rebuilds its buffers when it differs from its copy.
    // Unique across meshes, so a renderer's cache never mistakes one mesh for another.
    uint64_t Version() const { return version_; }

private:
    std::vector<Vec3> vertices_;
    std::vector<int> triangles_;
    std::vector<Vec3> normals_;
    uint64_t version_ = 0;
};

class MeshFilter : public Component {
public:
    std::shared_ptr<Mesh> mesh;
    // A bounds box for filters that show a primitive (authored planes): used when no mesh is set.
    Vec3 boundsExtents{0, 0, 0};

    MeshBounds Bounds() const;
    void VisitFields(FieldVisitor& v) override;
};

}  // namespace platform

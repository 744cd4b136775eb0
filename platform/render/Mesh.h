#pragma once
// A triangle mesh whose vertices can be changed at run time: every change bumps `Version`, so a
// renderer re-uploads it and a collider built from it can be rebuilt. MeshFilter holds the mesh of
// a node; the window runtime draws it in the material of the node's MeshRenderer. Meshes built by
// code (vision fans) are rebuilt in place each frame: Clear, then vertices, then triangles.
#include <cstdint>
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

    Mesh() = default;
    Mesh(std::vector<Vec3> vertices, std::vector<uint32_t> triangles);
    // A unit cube centred on the origin, split into a grid of `divisions` squares per face edge
    // so that dents can bend its faces.
    static std::shared_ptr<Mesh> Box(Vec3 size, int divisions = 1);

    // Drops vertices, triangles and normals, so a mesh of another vertex count can follow.
    void Clear();
    const std::vector<Vec3>& Vertices() const { return vertices_; }
    // Replaces the vertices (same count as before unless the triangles are replaced too).
    void SetVertices(std::vector<Vec3> vertices);
    const std::vector<uint32_t>& Triangles() const { return triangles_; }  // three indices each
    void SetTriangles(std::vector<uint32_t> triangles);
    size_t TriangleCount() const { return triangles_.size() / 3; }
    // One normal per vertex: the normalised sum of the faces that use it (empty until computed).
    void RecalculateNormals();
    const std::vector<Vec3>& Normals() const { return normals_; }
    // Axis-aligned bounds of the vertices (zero for an empty mesh).
    MeshBounds Bounds() const;
    // Three vertex positions per triangle, as a mesh collider takes them.
    std::vector<Vec3> TriangleSoup() const;
    uint64_t Version() const { return version_; }
    // Unique for the process: a renderer's cache tells meshes apart by it, not by address.
    uint64_t Id() const { return id_; }

private:
    static uint64_t NextId();
    uint64_t id_ = NextId();
    std::vector<Vec3> vertices_;
    std::vector<uint32_t> triangles_;
    std::vector<Vec3> normals_;
    uint64_t version_ = 0;
};

class MeshFilter : public Component {
public:
    std::shared_ptr<Mesh> mesh;
    // A fresh box mesh when content names one: "box" with `boxSize` and `boxDivisions`.
    Vec3 boxSize{1, 1, 1};
    int boxDivisions = 4;
    // Bounds of an authored plane shown by its renderer's primitive (a storage grid's floor): a
    // filter that states them in content gets no box mesh, and `Bounds` reports them whenever set
    // (else the bounds of its mesh).
    Vec3 boundsExtents{0, 0, 0};

    MeshBounds Bounds() const;
    void Awake() override;
    void VisitFields(FieldVisitor& v) override;
};

}  // namespace platform

#pragma once
// A triangle mesh whose vertices can be changed at run time: every change bumps `Version`, so a
// renderer re-uploads it and a collider built from it can be rebuilt. MeshFilter holds the mesh of
// a node; the window runtime draws it in the material of the node's MeshRenderer.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/math/Vector.h"

namespace platform {

class Mesh {
public:
    Mesh() = default;
    Mesh(std::vector<Vec3> vertices, std::vector<uint32_t> triangles);
    // A unit cube centred on the origin, split into a grid of `divisions` squares per face edge
    // so that dents can bend its faces.
    static std::shared_ptr<Mesh> Box(Vec3 size, int divisions = 1);

    const std::vector<Vec3>& Vertices() const { return vertices_; }
    // Replaces the vertices (same count as before unless the triangles are replaced too).
    void SetVertices(std::vector<Vec3> vertices);
    const std::vector<uint32_t>& Triangles() const { return triangles_; }  // three indices each
    void SetTriangles(std::vector<uint32_t> triangles);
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
    uint64_t version_ = 0;
};

class MeshFilter : public Component {
public:
    std::shared_ptr<Mesh> mesh;
    // A fresh box mesh when content names one: "box" with `boxSize` and `boxDivisions`.
    Vec3 boxSize{1, 1, 1};
    int boxDivisions = 4;

    void Awake() override;
    void VisitFields(FieldVisitor& v) override;
};

}  // namespace platform

#pragma once
// Unit meshes of the primitive shapes, uploaded once per GL context: position and normal per
// vertex, drawn as indexed triangle lists.
//   Cube      -0.5 .. 0.5 on every axis
//   Sphere    diameter 1
//   Cylinder  diameter 1, height 1 along y (the capsule is drawn as a cylinder and two spheres)
//   Plane     1 x 1 in the xz plane, facing +y
//   Quad      1 x 1 in the xy plane, facing -z
//   SawBlade  diameter 1 (tooth tips), thickness 1 along y, 14 teeth
//   Pyramid   base 1 x 1 at y -0.5, apex at y +0.5
//   Cone      base diameter 1 at y -0.5, apex at y +0.5
//   Disc      diameter 1 in the xz plane, facing +y (blob shadows)
//   MidSphere, SmallSphere, TinySphere  the sphere with 16, 12 and 8 facets around (24 for
//             Sphere), for spheres drawn small (see SphereDetail.h)
#include <array>
#include <cstddef>
#include <map>
#include <vector>

#include "app/render/Gl.h"
#include "app/render/RuntimeMeshes.h"
#include "platform/math/Vector.h"

namespace app::render {

enum class UnitMesh { Cube, Sphere, Cylinder, Plane, Quad, SawBlade, Pyramid, Cone, SmallSphere, Disc, MidSphere, TinySphere, Count };

class PrimitiveMeshes {
public:
    PrimitiveMeshes() = default;
    ~PrimitiveMeshes();
    PrimitiveMeshes(const PrimitiveMeshes&) = delete;
    PrimitiveMeshes& operator=(const PrimitiveMeshes&) = delete;

    // One corner of a triangle of a unit mesh.
    struct Corner {
        platform::Vec3 position, normal;
    };
    // The mesh's triangles as they are drawn, three corners each, every one turned so that
    // Cross(b - a, c - a) points the way of its corners' normals: the outside of a closed shape
    // is its front. Needs no GL context.
    static std::vector<Corner> Triangles(UnitMesh mesh);
    // How far a sphere mesh's flattest facet lies inside the round sphere, as a fraction of the
    // radius: the most its outline can stray from a circle (0 for the other meshes).
    static float SphereStray(UnitMesh mesh);
    // Closed shapes are drawn with their back faces culled (they can never be seen from inside
    // the solid); planes, quads and discs show both sides.
    static bool Closed(UnitMesh mesh) {
        return mesh != UnitMesh::Plane && mesh != UnitMesh::Quad && mesh != UnitMesh::Disc;
    }

    // The unit cube with every face cut into a grid of `cells` along x, y and z (each 1 to
    // kMaxCubeCells): for shading worked out at the vertices of a big box.
    static constexpr int kMaxCubeCells = 64;
    static std::vector<Corner> TiledCubeTriangles(std::array<int, 3> cells);

    void Upload();
    // Binds the mesh's vertex array and draws it; a run-time mesh, when given, instead.
    void Draw(UnitMesh mesh, const platform::Mesh* custom = nullptr) const;
    // The tiled cube of `cells` (clamped to 1 .. kMaxCubeCells), uploaded when first drawn.
    void DrawTiledCube(std::array<int, 3> cells) const;

    struct Gpu {
        GLuint vao = 0, vbo = 0, ibo = 0;  // ibo: the triangles as indices into vbo
        GLsizei count = 0;
    };

private:
    std::array<Gpu, std::size_t(UnitMesh::Count)> meshes_{};
    mutable std::map<std::array<int, 3>, Gpu> tiledCubes_;  // a cache of uploads, filled while drawing
    mutable RuntimeMeshes runtime_;  // a cache of uploads, filled while drawing
};

}  // namespace app::render

/*
 * Builds the unit shapes on the CPU as lists of triangle corners and draws them from GPU copies. A
 * shape function fills a Builder and Outward settles the winding; the list then goes to callers as
 * Corners, without GL, or through Index and UploadList into a vertex array. Upload has to run in a
 * current context before Draw can show a unit mesh, while tiled cubes are uploaded by their first
 * draw and kept until the destructor. Run-time meshes bypass all this and go to runtime_.
 */
#include "app/render/PrimitiveMeshes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <map>
#include <utility>
#include <vector>

#include "platform/math/Vector.h"

namespace app::render {

namespace {

using platform::Vec3;

// Six floats without padding. Index copies the struct as six 32-bit words and UploadList places
// the normal three floats in, so a new field means changing both.
struct Vertex {
    float px, py, pz, nx, ny, nz;
};

// Every three corners added in a row are one triangle. Their order within the three is free,
// because Outward turns the triangle later by its normals.
struct Builder {
    std::vector<Vertex> v;
    void Add(Vec3 p, Vec3 n) { v.push_back({p.x, p.y, p.z, n.x, n.y, n.z}); }
    // Two triangles a b c, a c d with one normal.
    void Face(Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 n) {
        Add(a, n), Add(b, n), Add(c, n);
        Add(a, n), Add(c, n), Add(d, n);
    }
};

constexpr float kPi = 3.14159265f;
// The cylinder and the cone use this count too, so changing it alters more than the full sphere.
constexpr int kSlices = 24;
constexpr int kStacks = 14;

// The spheres' facets: around the equator, and from pole to pole.
struct SphereFacets {
    UnitMesh mesh;
    int around, stacks;
};
// Each sphere value of UnitMesh needs a row here: without one Build returns an empty list and
// SphereStray reports 0.
constexpr SphereFacets kSpheres[] = {{UnitMesh::Sphere, kSlices, kStacks},
                                     {UnitMesh::MidSphere, 16, 9},
                                     {UnitMesh::SmallSphere, 12, 7},
                                     {UnitMesh::TinySphere, 8, 5}};

std::vector<Vertex> Cube() {
    Builder b;
    const float h = 0.5f;
    b.Face({-h, -h, -h}, {h, -h, -h}, {h, h, -h}, {-h, h, -h}, {0, 0, -1});
    b.Face({h, -h, h}, {-h, -h, h}, {-h, h, h}, {h, h, h}, {0, 0, 1});
    b.Face({-h, -h, h}, {-h, -h, -h}, {-h, h, -h}, {-h, h, h}, {-1, 0, 0});
    b.Face({h, -h, -h}, {h, -h, h}, {h, h, h}, {h, h, -h}, {1, 0, 0});
    b.Face({-h, h, -h}, {h, h, -h}, {h, h, h}, {-h, h, h}, {0, 1, 0});
    b.Face({-h, -h, h}, {h, -h, h}, {h, -h, -h}, {-h, -h, -h}, {0, -1, 0});
    return b.v;
}

// The unit cube with each face cut into a grid: `cells` along x, y and z.
std::vector<Vertex> TiledCube(std::array<int, 3> cells) {
    Builder b;
    const float h = 0.5f;
    // The faces in the plain cube's order (-z, +z, -x, +x, +y, -y): a see-through box shows both
    // of its sides, blended in the order they are drawn.
    constexpr std::pair<int, float> kFaces[] = {{2, -h}, {2, h}, {0, -h}, {0, h}, {1, h}, {1, -h}};
    for (auto [axis, side] : kFaces) {
        // The two axes the face spans, in cyclic order. For the y faces (axis 1) u is z and w is
        // x, so cells {4, 2, 1} cut them into 1 by 4.
        const int u = (axis + 1) % 3, w = (axis + 2) % 3;
        Vec3 n;
        n[axis] = side > 0 ? 1.0f : -1.0f;
        auto at = [&](int i, int j) {
            Vec3 p;
            p[axis] = side;
            // Neighbouring cells work out a shared corner from the same numbers, so its bits are
            // equal and Index can merge it. With 4 cells the corners lie at -0.5, -0.25, 0, 0.25
            // and 0.5.
            p[u] = -h + float(i) / float(cells[size_t(u)]);
            p[w] = -h + float(j) / float(cells[size_t(w)]);
            return p;
        };
        for (int i = 0; i < cells[size_t(u)]; ++i)
            for (int j = 0; j < cells[size_t(w)]; ++j) b.Face(at(i, j), at(i + 1, j), at(i + 1, j + 1), at(i, j + 1), n);
    }
    return b.v;
}

// A point on the sphere of radius 1 with y up, which also serves as the normal there. The last
// slice ends at a rounded full turn, so its points can differ in their last bits from slice 0 and
// stay separate vertices.
Vec3 SpherePoint(int stack, int slice, int stacks, int slices) {
    float theta = kPi * float(stack) / float(stacks);        // 0 at the top
    float phi = 2 * kPi * float(slice) / float(slices);
    return {std::sin(theta) * std::cos(phi), std::cos(theta), std::sin(theta) * std::sin(phi)};
}

std::vector<Vertex> Sphere(int stacks, int slices) {
    Builder b;
    for (int i = 0; i < stacks; ++i)
        for (int j = 0; j < slices; ++j) {
            Vec3 n[4] = {SpherePoint(i, j, stacks, slices), SpherePoint(i + 1, j, stacks, slices),
                         SpherePoint(i + 1, j + 1, stacks, slices), SpherePoint(i, j + 1, stacks, slices)};
            // The quads at the poles are triangles: their other half has no area.
            if (i < stacks - 1) b.Add(n[0] * 0.5f, n[0]), b.Add(n[1] * 0.5f, n[1]), b.Add(n[2] * 0.5f, n[2]);
            // The top row keeps only the first triangle and the bottom row only this one, which
            // makes 2 * slices * (stacks - 1) triangles: 64 for 5 stacks and 8 slices.
            if (i > 0) b.Add(n[0] * 0.5f, n[0]), b.Add(n[2] * 0.5f, n[2]), b.Add(n[3] * 0.5f, n[3]);
        }
    return b.v;
}

// Side normals point straight out from the axis and are the same for both slices that meet at an
// edge, so the side shades round. The caps repeat the rim points with vertical normals to keep the
// rim sharp.
std::vector<Vertex> Cylinder() {
    Builder b;
    for (int j = 0; j < kSlices; ++j) {
        float a0 = 2 * kPi * float(j) / kSlices, a1 = 2 * kPi * float(j + 1) / kSlices;
        Vec3 n0{std::cos(a0), 0, std::sin(a0)}, n1{std::cos(a1), 0, std::sin(a1)};
        Vec3 top0 = n0 * 0.5f + Vec3{0, 0.5f, 0}, top1 = n1 * 0.5f + Vec3{0, 0.5f, 0};
        Vec3 bot0 = n0 * 0.5f - Vec3{0, 0.5f, 0}, bot1 = n1 * 0.5f - Vec3{0, 0.5f, 0};
        b.Add(bot0, n0), b.Add(top0, n0), b.Add(top1, n1);
        b.Add(bot0, n0), b.Add(top1, n1), b.Add(bot1, n1);
        b.Add({0, 0.5f, 0}, {0, 1, 0}), b.Add(top1, {0, 1, 0}), b.Add(top0, {0, 1, 0});
        b.Add({0, -0.5f, 0}, {0, -1, 0}), b.Add(bot0, {0, -1, 0}), b.Add(bot1, {0, -1, 0});
    }
    return b.v;
}

std::vector<Vertex> Plane() {
    Builder b;
    b.Face({-0.5f, 0, -0.5f}, {-0.5f, 0, 0.5f}, {0.5f, 0, 0.5f}, {0.5f, 0, -0.5f}, {0, 1, 0});
    return b.v;
}

// A flat round fan: the cheap dark patch a blob shadow lays on the ground.
std::vector<Vertex> Disc() {
    constexpr int kSegments = 32;
    Builder b;
    Vec3 up{0, 1, 0};
    for (int i = 0; i < kSegments; ++i) {
        float a0 = 2 * kPi * float(i) / kSegments, a1 = 2 * kPi * float(i + 1) / kSegments;
        b.Add({0, 0, 0}, up), b.Add({std::cos(a1) * 0.5f, 0, std::sin(a1) * 0.5f}, up);
        b.Add({std::cos(a0) * 0.5f, 0, std::sin(a0) * 0.5f}, up);
    }
    return b.v;
}

// These corners wind towards +z, against the -z normal, so Outward swaps two corners in both
// triangles. The normal decides which side is the front.
std::vector<Vertex> Quad() {
    Builder b;
    b.Face({-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}, {0, 0, -1});
    return b.v;
}

// A star outline of 14 hooked teeth: each rises slowly from the gullet to its tip and drops back.
std::vector<Vertex> SawBlade() {
    constexpr int kTeeth = 14;
    constexpr float kTip = 0.5f, kGullet = 0.39f, h = 0.5f;
    std::vector<Vec3> outline;
    for (int i = 0; i < kTeeth; ++i) {
        float step = 2 * kPi / kTeeth, a = step * float(i);
        outline.push_back({std::cos(a) * kGullet, 0, std::sin(a) * kGullet});
        // The tip sits 80% of the way through the tooth's step of about 25.7 degrees: the edge
        // climbs over 20.6 degrees and falls over 5.1.
        outline.push_back({std::cos(a + step * 0.8f) * kTip, 0, std::sin(a + step * 0.8f) * kTip});
    }
    Builder b;
    Vec3 top{0, h, 0}, bottom{0, -h, 0};
    for (size_t i = 0; i < outline.size(); ++i) {
        Vec3 p0 = outline[i], p1 = outline[(i + 1) % outline.size()];
        // Each cap is a fan from the axis. This works because the outline's angle keeps growing,
        // so no edge hides another from the centre.
        b.Add(top, {0, 1, 0}), b.Add(p1 + top, {0, 1, 0}), b.Add(p0 + top, {0, 1, 0});
        b.Add(bottom, {0, -1, 0}), b.Add(p0 + bottom, {0, -1, 0}), b.Add(p1 + bottom, {0, -1, 0});
        Vec3 edge = p1 - p0;
        Vec3 n = Vec3{edge.z, 0, -edge.x}.Normalized();
        // The perpendicular may point either way. The outline runs around the axis, so the outward
        // one is on the same side as p0.
        if (Vec3::Dot(n, p0) < 0) n = -n;
        b.Face(p0 + bottom, p1 + bottom, p1 + top, p0 + top, n);
    }
    return b.v;
}

std::vector<Vertex> Pyramid() {
    Builder b;
    const float h = 0.5f;
    Vec3 apex{0, h, 0};
    Vec3 base[4] = {{-h, -h, -h}, {h, -h, -h}, {h, -h, h}, {-h, -h, h}};
    for (int i = 0; i < 4; ++i) {
        Vec3 p0 = base[i], p1 = base[(i + 1) % 4];
        Vec3 n = Vec3::Cross(p1 - p0, apex - p0).Normalized();
        Vec3 middle = (p0 + p1) * 0.5f;
        // Height is left out, so only the sideways direction decides. For the first edge the cross
        // product is (0, -0.5, 1) and the middle lies at z -0.5; the negative dot flips the normal
        // to point up and towards -z.
        if (Vec3::Dot(n, Vec3{middle.x, 0, middle.z}) < 0) n = -n;
        b.Add(p0, n), b.Add(p1, n), b.Add(apex, n);
    }
    b.Face(base[3], base[2], base[1], base[0], {0, -1, 0});
    return b.v;
}

std::vector<Vertex> Cone() {
    Builder b;
    const float h = 0.5f;
    for (int j = 0; j < kSlices; ++j) {
        float a0 = 2 * kPi * float(j) / kSlices, a1 = 2 * kPi * float(j + 1) / kSlices, am = (a0 + a1) * 0.5f;
        Vec3 p0{std::cos(a0) * h, -h, std::sin(a0) * h}, p1{std::cos(a1) * h, -h, std::sin(a1) * h};
        // Side normals lean up by the slope (radius 0.5 over height 1).
        auto side = [](float a) { return Vec3{std::cos(a), 0.5f, std::sin(a)}.Normalized(); };
        // The tip has no single normal, so each slice gives it the one halfway between its two
        // edges.
        b.Add(p0, side(a0)), b.Add({0, h, 0}, side(am)), b.Add(p1, side(a1));
        b.Add({0, -h, 0}, {0, -1, 0}), b.Add(p1, {0, -1, 0}), b.Add(p0, {0, -1, 0});
    }
    return b.v;
}

// Turns every triangle of `list` so that its winding agrees with its normals: back faces can be
// culled whatever order a builder listed the corners in.
std::vector<Vertex> Outward(std::vector<Vertex> list) {
    for (size_t i = 0; i + 2 < list.size(); i += 3) {
        Vertex& a = list[i];
        Vertex& b = list[i + 1];
        Vertex& c = list[i + 2];
        Vec3 pa{a.px, a.py, a.pz}, pb{b.px, b.py, b.pz}, pc{c.px, c.py, c.pz};
        Vec3 normals{a.nx + b.nx + c.nx, a.ny + b.ny + c.ny, a.nz + b.nz + c.nz};
        // Whole vertices are swapped, so each normal stays with its position. A triangle without
        // area gives 0 and is left as it is.
        if (Vec3::Dot(Vec3::Cross(pb - pa, pc - pa), normals) < 0) std::swap(b, c);
    }
    return list;
}

std::vector<Vertex> Build(UnitMesh mesh) {
    switch (mesh) {
        case UnitMesh::Cube: return Outward(Cube());
        case UnitMesh::Sphere:
        case UnitMesh::MidSphere:
        case UnitMesh::SmallSphere:
        case UnitMesh::TinySphere:
            for (const SphereFacets& f : kSpheres)
                if (f.mesh == mesh) return Outward(Sphere(f.stacks, f.around));
            break;
        case UnitMesh::Cylinder: return Outward(Cylinder());
        case UnitMesh::Plane: return Outward(Plane());
        case UnitMesh::Quad: return Outward(Quad());
        case UnitMesh::SawBlade: return Outward(SawBlade());
        case UnitMesh::Pyramid: return Outward(Pyramid());
        case UnitMesh::Cone: return Outward(Cone());
        case UnitMesh::Disc: return Outward(Disc());
        case UnitMesh::Count: break;
    }
    // Count ends here with an empty list, which makes no triangles.
    return {};
}

}  // namespace

float PrimitiveMeshes::SphereStray(UnitMesh mesh) {
    // The first call measures all the spheres and later calls only read the table. `mesh` must be
    // a real shape, since Count would index past the end.
    static const std::array<float, size_t(UnitMesh::Count)> stray = [] {
        std::array<float, size_t(UnitMesh::Count)> s{};
        for (const SphereFacets& f : kSpheres) {
            float nearest = 0.5f;
            std::vector<Corner> corners = Triangles(f.mesh);
            for (size_t i = 0; i + 2 < corners.size(); i += 3) {
                Vec3 a = corners[i].position, b = corners[i + 1].position, c = corners[i + 2].position;
                Vec3 n = Vec3::Cross(b - a, c - a);
                if (n.SqrMagnitude() < 1e-12f) continue;
                // A corner projected on the unit normal gives the distance of the facet's plane
                // from the centre. If the nearest plane were at 0.48, the result would be 1 - 0.48
                // / 0.5 = 0.04.
                nearest = std::min(nearest, std::fabs(Vec3::Dot(n.Normalized(), a)));
            }
            s[size_t(f.mesh)] = 1.0f - nearest / 0.5f;
        }
        return s;
    }();
    return stray[size_t(mesh)];
}

std::vector<PrimitiveMeshes::Corner> PrimitiveMeshes::Triangles(UnitMesh mesh) {
    std::vector<Corner> corners;
    for (const Vertex& v : Build(mesh)) corners.push_back({{v.px, v.py, v.pz}, {v.nx, v.ny, v.nz}});
    return corners;
}

std::vector<PrimitiveMeshes::Corner> PrimitiveMeshes::TiledCubeTriangles(std::array<int, 3> cells) {
    std::vector<Corner> corners;
    for (const Vertex& v : Outward(TiledCube(cells))) corners.push_back({{v.px, v.py, v.pz}, {v.nx, v.ny, v.nz}});
    return corners;
}

namespace {

// Names still 0 are skipped, so an object that never uploaded makes no GL call when it is
// destroyed.
void Release(const PrimitiveMeshes::Gpu& g) {
    if (g.vbo) glDeleteBuffers(1, &g.vbo);
    if (g.ibo) glDeleteBuffers(1, &g.ibo);
    if (g.vao) glDeleteVertexArrays(1, &g.vao);
}

}  // namespace

PrimitiveMeshes::~PrimitiveMeshes() {
    for (const Gpu& g : meshes_) Release(g);
    for (const auto& [cells, g] : tiledCubes_) Release(g);
}

namespace {

// The triangle list as shared vertices and indices: the driver shades a vertex once for every
// triangle around it (a software driver runs vertex shaders on the CPU). Vertices match by their
// bits, so the triangles drawn are exactly the list's.
void Index(const std::vector<Vertex>& list, std::vector<Vertex>& vertices, std::vector<uint16_t>& indices) {
    std::map<std::array<uint32_t, 6>, uint16_t> seen;
    for (const Vertex& v : list) {
        std::array<uint32_t, 6> bits;
        std::memcpy(bits.data(), &v, sizeof(bits));
        // The proposed index is used only if the vertex is new; otherwise `at` holds the earlier
        // one. The plain cube's 36 corners become 24 vertices. Indices have 16 bits, which is
        // enough for the largest tiled cube: 6 * 65 * 65 = 25350 vertices. Above 103 cells a side
        // they would wrap.
        auto [at, added] = seen.emplace(bits, uint16_t(vertices.size()));
        if (added) vertices.push_back(v);
        indices.push_back(at->second);
    }
}

}  // namespace

namespace {

PrimitiveMeshes::Gpu UploadList(const std::vector<Vertex>& list) {
    PrimitiveMeshes::Gpu g;
    std::vector<Vertex> vertices;
    std::vector<uint16_t> indices;
    Index(list, vertices, indices);
    glGenVertexArrays(1, &g.vao);
    glGenBuffers(1, &g.vbo);
    glGenBuffers(1, &g.ibo);
    glBindVertexArray(g.vao);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices.size() * sizeof(Vertex)), vertices.data(), GL_STATIC_DRAW);
    // The vertex array records this binding, so it must be bound already and stay bound here;
    // DrawGpu then binds the vertex array alone.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * sizeof(uint16_t)), indices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(3 * sizeof(float)));
    g.count = GLsizei(indices.size());
    return g;
}

void DrawGpu(const PrimitiveMeshes::Gpu& g) {
    glBindVertexArray(g.vao);
    // The index type has to match the uint16_t that Index writes.
    glDrawElements(GL_TRIANGLES, g.count, GL_UNSIGNED_SHORT, nullptr);
}

}  // namespace

void PrimitiveMeshes::Upload() {
    // The enum value is the slot, the same one Draw looks up.
    for (size_t i = 0; i < meshes_.size(); ++i) meshes_[i] = UploadList(Build(UnitMesh(i)));
    // Otherwise a later index buffer binding would replace the one stored in the last mesh's
    // vertex array.
    glBindVertexArray(0);
}

void PrimitiveMeshes::Draw(UnitMesh mesh, const platform::Mesh* custom) const {
    if (custom) {
        runtime_.Draw(*custom);
        return;
    }
    DrawGpu(meshes_[size_t(mesh)]);
}

void PrimitiveMeshes::DrawTiledCube(std::array<int, 3> cells) const {
    // Clamping before the lookup lets equal results share one upload: {0, 5, 100} becomes {1, 5,
    // 64}.
    for (int& c : cells) c = std::clamp(c, 1, kMaxCubeCells);
    auto at = tiledCubes_.find(cells);
    if (at == tiledCubes_.end()) at = tiledCubes_.emplace(cells, UploadList(Outward(TiledCube(cells)))).first;
    DrawGpu(at->second);
}

}  // namespace app::render

#include "app/render/PrimitiveMeshes.h"

#include <cmath>
#include <vector>

#include "platform/math/Vector.h"

namespace app::render {

namespace {

using platform::Vec3;

struct Vertex {
    float px, py, pz, nx, ny, nz;
};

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
constexpr int kSlices = 24;
constexpr int kStacks = 14;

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

Vec3 SpherePoint(int stack, int slice) {
    float theta = kPi * float(stack) / kStacks;        // 0 at the top
    float phi = 2 * kPi * float(slice) / kSlices;
    return {std::sin(theta) * std::cos(phi), std::cos(theta), std::sin(theta) * std::sin(phi)};
}

std::vector<Vertex> Sphere() {
    Builder b;
    for (int i = 0; i < kStacks; ++i)
        for (int j = 0; j < kSlices; ++j) {
            Vec3 n[4] = {SpherePoint(i, j), SpherePoint(i + 1, j), SpherePoint(i + 1, j + 1), SpherePoint(i, j + 1)};
            int order[6] = {0, 1, 2, 0, 2, 3};
            for (int k : order) b.Add(n[k] * 0.5f, n[k]);
        }
    return b.v;
}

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

std::vector<Vertex> Quad() {
    Builder b;
    b.Face({-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}, {0, 0, -1});
    return b.v;
}

}  // namespace

PrimitiveMeshes::~PrimitiveMeshes() {
    for (Gpu& g : meshes_) {
        if (g.vbo) glDeleteBuffers(1, &g.vbo);
        if (g.vao) glDeleteVertexArrays(1, &g.vao);
    }
}

void PrimitiveMeshes::Upload() {
    std::vector<Vertex> data[size_t(UnitMesh::Count)] = {Cube(), Sphere(), Cylinder(), Plane(), Quad()};
    for (size_t i = 0; i < meshes_.size(); ++i) {
        Gpu& g = meshes_[i];
        glGenVertexArrays(1, &g.vao);
        glGenBuffers(1, &g.vbo);
        glBindVertexArray(g.vao);
        glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(data[i].size() * sizeof(Vertex)), data[i].data(), GL_STATIC_DRAW);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), nullptr);
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(3 * sizeof(float)));
        g.count = GLsizei(data[i].size());
    }
    glBindVertexArray(0);
}

void PrimitiveMeshes::Draw(UnitMesh mesh) const {
    const Gpu& g = meshes_[size_t(mesh)];
    glBindVertexArray(g.vao);
    glDrawArrays(GL_TRIANGLES, 0, g.count);
}

}  // namespace app::render

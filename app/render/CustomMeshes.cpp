/*
 * Keeps one vertex array and buffer per mesh address and draws from it. Draw creates the pair on
 * first use, refills the buffer when the version differs and marks the entry used; EndFrame drops
 * unmarked entries and clears the marks, so it belongs after the frame's last Draw. Releasing
 * deletes GL objects, so EndFrame and the destructor need the context too.
 */
#include "app/render/CustomMeshes.h"

namespace app::render {

CustomMeshes::~CustomMeshes() {
    for (auto& [mesh, g] : meshes_) Release(g);
}

void CustomMeshes::Release(Gpu& g) {
    if (g.vbo) glDeleteBuffers(1, &g.vbo);
    if (g.vao) glDeleteVertexArrays(1, &g.vao);
    g = {};
}

void CustomMeshes::Draw(const platform::Mesh& mesh) {
    Gpu& g = meshes_[&mesh];
    g.used = true;
    if (!g.vao) {
        glGenVertexArrays(1, &g.vao);
        glGenBuffers(1, &g.vbo);
        glBindVertexArray(g.vao);
        glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
        glEnableVertexAttribArray(0);
        // Each vertex is six floats, 24 bytes: position at byte 0, normal at byte 12. The call
        // records the buffer bound at that moment, so the vbo must be bound first.
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), nullptr);
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), reinterpret_cast<void*>(3 * sizeof(float)));
    }
    glBindVertexArray(g.vao);
    if (g.version != mesh.Version()) {
        // Triangles expanded into a flat vertex list; missing normals face up.
        const auto& vertices = mesh.Vertices();
        const auto& normals = mesh.Normals();
        const auto& triangles = mesh.Triangles();
        const int count = static_cast<int>(vertices.size());
        scratch_.clear();
        scratch_.reserve(triangles.size() * 6);
        // An incomplete last triple is ignored: 7 indices give two triangles.
        for (size_t t = 0; t + 2 < triangles.size(); t += 3) {
            int a = triangles[t], b = triangles[t + 1], c = triangles[t + 2];
            // One index out of range drops the whole triangle, before any vertex is read.
            if (a < 0 || b < 0 || c < 0 || a >= count || b >= count || c >= count) continue;
            for (int index : {a, b, c}) {
                platform::Vec3 p = vertices[size_t(index)];
                platform::Vec3 n = size_t(index) < normals.size() ? normals[size_t(index)] : platform::Vec3{0, 1, 0};
                scratch_.insert(scratch_.end(), {p.x, p.y, p.z, n.x, n.y, n.z});
            }
        }
        // The array buffer binding is not part of the vertex array's state, so binding the vao did
        // not restore it.
        glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(scratch_.size() * sizeof(float)), scratch_.data(), GL_DYNAMIC_DRAW);
        g.count = GLsizei(scratch_.size() / 6);
        g.version = mesh.Version();
    }
    glDrawArrays(GL_TRIANGLES, 0, g.count);
}

void CustomMeshes::EndFrame() {
    for (auto it = meshes_.begin(); it != meshes_.end();) {
        // Survivors lose their mark and must be drawn again next frame to stay.
        if (!it->second.used) {
            Release(it->second);
            it = meshes_.erase(it);
        } else {
            it->second.used = false;
            ++it;
        }
    }
}

}  // namespace app::render

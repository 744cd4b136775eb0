/*
 * Keeps one vertex buffer per run-time mesh id and draws from it. Draw first drops stale entries,
 * once per frame, then finds or adds the mesh's entry, uploads if it is new or its version has
 * changed, and stamps the frame. A current GL context is needed for drawing and for releasing what
 * was uploaded.
 */
#include "app/render/RuntimeMeshes.h"

#include <vector>

#include "platform/core/Time.h"

namespace app::render {

using platform::Vec3;

namespace {
// A mesh last drawn in frame 10 is still kept in frame 13 and goes in frame 14.
constexpr int64_t kKeepFrames = 3;
void Release(GLuint& vao, GLuint& vbo) {
    if (vbo) glDeleteBuffers(1, &vbo);
    if (vao) glDeleteVertexArrays(1, &vao);
    vao = vbo = 0;
}
}  // namespace

RuntimeMeshes::~RuntimeMeshes() {
    for (auto& [id, gpu] : meshes_) Release(gpu.vao, gpu.vbo);
}

void RuntimeMeshes::Upload(const platform::Mesh& mesh, Gpu& gpu) {
    // Position and face normal per corner, as the primitive meshes are laid out.
    std::vector<float> data;
    const auto& v = mesh.Vertices();
    const auto& t = mesh.Triangles();
    data.reserve(t.size() * 6);
    for (size_t i = 0; i + 2 < t.size(); i += 3) {
        const Vec3 a = v[t[i]], b = v[t[i + 1]], c = v[t[i + 2]];
        // The normal belongs to the whole triangle, so corners are not shared between triangles
        // and the mesh is drawn without indices.
        const Vec3 n = Vec3::Cross(b - a, c - a).Normalized();
        for (const Vec3& p : {a, b, c}) data.insert(data.end(), {p.x, p.y, p.z, n.x, n.y, n.z});
    }
    // The attribute pointers remember the buffer's name, so a later upload only has to replace its
    // contents.
    if (!gpu.vao) {
        glGenVertexArrays(1, &gpu.vao);
        glGenBuffers(1, &gpu.vbo);
        glBindVertexArray(gpu.vao);
        glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), nullptr);
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), reinterpret_cast<void*>(3 * sizeof(float)));
    }
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(data.size() * sizeof(float)), data.data(), GL_DYNAMIC_DRAW);
    gpu.count = GLsizei(data.size() / 6);
    gpu.version = mesh.Version();
}

void RuntimeMeshes::DropUnused(int64_t frame) {
    for (auto it = meshes_.begin(); it != meshes_.end();) {
        if (frame - it->second.lastFrame > kKeepFrames) {
            Release(it->second.vao, it->second.vbo);
            it = meshes_.erase(it);
        } else {
            ++it;
        }
    }
}

void RuntimeMeshes::Draw(const platform::Mesh& mesh) {
    const int64_t frame = platform::Time::FrameCount();
    // The sweep hangs on the first draw of a frame: while no run-time mesh is drawn, nothing is
    // dropped.
    if (frame != frame_) {
        frame_ = frame;
        DropUnused(frame);
    }
    auto [it, fresh] = meshes_.try_emplace(mesh.Id());
    Gpu& gpu = it->second;
    // A new entry starts at version 0, which a mesh might also have, so `fresh` is tested as well.
    if (fresh || gpu.version != mesh.Version()) Upload(mesh, gpu);
    gpu.lastFrame = frame;
    glBindVertexArray(gpu.vao);
    glDrawArrays(GL_TRIANGLES, 0, gpu.count);
}

}  // namespace app::render

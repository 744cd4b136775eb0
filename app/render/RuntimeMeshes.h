#pragma once
// GL copies of run-time meshes (platform::Mesh), flat-shaded: uploaded when first drawn and again
// whenever the mesh's version changes (a dent), dropped a few frames after they were last drawn.
#include <cstdint>
#include <unordered_map>

#include "app/render/Gl.h"
#include "platform/render/Mesh.h"

namespace app::render {

class RuntimeMeshes {
public:
    RuntimeMeshes() = default;
    ~RuntimeMeshes();
    RuntimeMeshes(const RuntimeMeshes&) = delete;
    RuntimeMeshes& operator=(const RuntimeMeshes&) = delete;

    // Needs a current GL context.
    void Draw(const platform::Mesh& mesh);

private:
    struct Gpu {
        GLuint vao = 0, vbo = 0;
        GLsizei count = 0;
        uint64_t version = 0;
        int64_t lastFrame = 0;
    };
    void Upload(const platform::Mesh& mesh, Gpu& gpu);
    void DropUnused(int64_t frame);
    std::unordered_map<uint64_t, Gpu> meshes_;
    int64_t frame_ = -1;
};

}  // namespace app::render

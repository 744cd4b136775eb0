#pragma once
// GPU copies of code-built meshes (platform::Mesh): uploaded when first drawn and again whenever
// the mesh's version changes (a vision fan changes every frame), in the vertex layout of the
// primitive meshes. Copies of meshes not drawn in a frame are released at its end.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "app/render/Gl.h"
#include "platform/render/DynamicMesh.h"

namespace app::render {

class CustomMeshes {
public:
    CustomMeshes() = default;
    ~CustomMeshes();
    CustomMeshes(const CustomMeshes&) = delete;
    CustomMeshes& operator=(const CustomMeshes&) = delete;

    // Needs a current GL context.
    void Draw(const platform::Mesh& mesh);
    void EndFrame();

private:
    struct Gpu {
        GLuint vao = 0, vbo = 0;
        GLsizei count = 0;
        uint64_t version = 0;
        bool used = false;
    };
    static void Release(Gpu& g);

    std::unordered_map<const platform::Mesh*, Gpu> meshes_;
    std::vector<float> scratch_;
};

}  // namespace app::render

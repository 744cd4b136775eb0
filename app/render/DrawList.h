#pragma once
// The meshes of one frame: every visible MeshRenderer of the current engine turned into unit
// meshes with their model matrices and materials, split into opaque ones and see-through ones
// (sorted far to near). Built once per frame and drawn by the shadow and the colour passes.
#include <vector>

#include "app/render/Matrix4.h"
#include "app/render/PrimitiveMeshes.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"

namespace app::render {

struct DrawItem {
    Matrix4 model;
    float normal[9];          // world normal matrix (inverse transpose of the model's 3 x 3)
    platform::Vec3 extent;    // metres of the unit mesh along its local axes (for patterns)
    UnitMesh mesh;
    const platform::Mesh* custom = nullptr;  // a run-time mesh drawn instead of `mesh` (MeshFilter)
    const platform::Material* material;
    platform::Color color;
    bool castsShadow;
    bool mirrored = false;    // an odd number of negative scales: the model turns its faces inside out
    float distance;           // squared, from the camera
    platform::Vec3 center;    // of a sphere round everything the item draws, in world space
    float radius = -1;        // of that sphere; negative: unknown (a run-time mesh), never culled
};

struct DrawList {
    std::vector<DrawItem> opaque, blended;
    void Collect(platform::Vec3 camera);
};

}  // namespace app::render

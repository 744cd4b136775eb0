#pragma once
// Where the driver's profile has an item shaded. A software rasteriser pays for every pixel of
// every triangle on the CPU, so it works out what it can at the vertices: all of the shading of a
// small shape in a plain material (the squad's bodies are a few pixels a facet, finer than the
// shadow map's texels, and the fog hardly moves across them), and the fog's distance on shapes no
// bigger than a few metres and on boxes cut into cells that size (across such a face the distance
// between the vertices strays from the true one by a small part of a colour level of fog).
// Header-only: pure choice, shared by the mesh pass and its tests.
#include <algorithm>
#include <array>
#include <cmath>

#include "app/render/DrawList.h"
#include "app/render/DriverProfile.h"
#include "app/render/PrimitiveMeshes.h"

namespace app::render {

struct ItemShading {
    bool perVertex = false;                  // all of it at the vertices
    bool fogPerVertex = false;               // the fog's distance at the vertices
    std::array<int, 3> cubeCells{1, 1, 1};   // a box drawn cut into this many cells along x, y, z

    bool Tiled() const { return cubeCells != std::array<int, 3>{1, 1, 1}; }
};

inline ItemShading ShadingOf(const DrawItem& item, const DriverProfile& profile) {
    ItemShading shading;
    if (item.custom || item.radius < 0) return shading;  // a run-time mesh may have faces of any size
    // A pattern's cells are smaller than the facets.
    shading.perVertex = item.radius < profile.vertexShadeRadius && item.material &&
                        item.material->pattern == platform::MaterialPattern::None;
    const float cell = profile.vertexFogCell;
    if (cell <= 0 || shading.perVertex) return shading;
    if (item.mesh == UnitMesh::Cube) {
        for (int axis = 0; axis < 3; ++axis)
            shading.cubeCells[size_t(axis)] =
                std::clamp(int(std::ceil(item.extent[axis] / cell)), 1, PrimitiveMeshes::kMaxCubeCells);
        // A box too big to cut into cells that small keeps the distance per pixel.
        shading.fogPerVertex = item.extent.x <= cell * PrimitiveMeshes::kMaxCubeCells &&
                               item.extent.y <= cell * PrimitiveMeshes::kMaxCubeCells &&
                               item.extent.z <= cell * PrimitiveMeshes::kMaxCubeCells;
        if (!shading.fogPerVertex) shading.cubeCells = {1, 1, 1};
    } else {
        shading.fogPerVertex = item.radius <= cell;
    }
    return shading;
}

}  // namespace app::render

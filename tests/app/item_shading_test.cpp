// What a software driver's profile shades at the vertices: small plain shapes wholly, the fog's
// distance on other small shapes and on boxes cut into cells of a few metres; patterned shapes,
// run-time meshes and shapes too big to cut keep their pixels' own work, as everything does on
// hardware.
#include <gtest/gtest.h>

#include <array>

#include "app/render/DriverProfile.h"
#include "app/render/ItemShading.h"

namespace {

using app::render::DrawItem;
using app::render::DriverProfile;
using app::render::ItemShading;
using app::render::UnitMesh;
using platform::Vec3;

TEST(ItemShading, SoftwareDriversShadeSmallShapesAndTheFogDistanceAtTheVertices) {
    platform::Material plain, checker;
    checker.pattern = platform::MaterialPattern::Checker;
    platform::Mesh runtime;
    struct Case {
        const char* name;
        UnitMesh mesh;
        Vec3 extent;
        const platform::Material* material;
        bool custom;
        bool perVertex, fogPerVertex;
        std::array<int, 3> cells;
    } cases[] = {
        {"a unit's body", UnitMesh::Sphere, {0.6f, 0.6f, 0.6f}, &plain, false, true, false, {1, 1, 1}},
        {"a patterned ball", UnitMesh::Sphere, {0.6f, 0.6f, 0.6f}, &checker, false, false, true, {1, 1, 1}},
        {"a crate", UnitMesh::Cube, {1.4f, 1.4f, 1.0f}, &checker, false, false, true, {1, 1, 1}},
        {"a floor", UnitMesh::Cube, {10, 1, 14}, &plain, false, false, true, {4, 1, 5}},
        {"a bar", UnitMesh::Cube, {4.6f, 0.3f, 0.3f}, &checker, false, false, true, {2, 1, 1}},
        {"a box too big to cut", UnitMesh::Cube, {400, 1, 10}, &plain, false, false, false, {1, 1, 1}},
        {"a big sphere", UnitMesh::Sphere, {8, 8, 8}, &plain, false, false, false, {1, 1, 1}},
        {"a run-time mesh", UnitMesh::Cube, {0.5f, 0.5f, 0.5f}, &plain, true, false, false, {1, 1, 1}},
    };
    const DriverProfile software = DriverProfile::Of("llvmpipe (LLVM 15.0.6, 256 bits)");
    const DriverProfile hardware = DriverProfile::Of("AMD Radeon RX 6600 (radeonsi, navi23)");
    for (const Case& c : cases) {
        DrawItem item;
        item.mesh = c.mesh;
        item.extent = c.extent;
        item.material = c.material;
        item.radius = 0.5f * c.extent.Magnitude();
        if (c.custom) item.custom = &runtime, item.radius = -1;
        ItemShading s = ShadingOf(item, software);
        EXPECT_EQ(s.perVertex, c.perVertex) << c.name;
        EXPECT_EQ(s.fogPerVertex, c.fogPerVertex) << c.name;
        EXPECT_EQ(s.cubeCells, c.cells) << c.name;
        EXPECT_EQ(s.Tiled(), c.cells != (std::array<int, 3>{1, 1, 1})) << c.name;
        ItemShading h = ShadingOf(item, hardware);
        EXPECT_FALSE(h.perVertex || h.fogPerVertex || h.Tiled()) << c.name;
    }
}

}  // namespace

// The unit meshes' triangles face outwards, so that culling their back faces hides nothing that
// could be seen: every closed shape is wound so its outside is its front, and encloses a solid.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "app/render/PrimitiveMeshes.h"

namespace {

using app::render::PrimitiveMeshes;
using app::render::UnitMesh;
using platform::Vec3;

struct Shape {
    UnitMesh mesh;
    const char* name;
    float volume;  // of the solid the closed mesh bounds (0: open)
};

// Volumes of the facetted solids, loosely: a sphere of 24 facets around is a little smaller than
// a round one.
const Shape kShapes[] = {
    {UnitMesh::Cube, "cube", 1.0f},        {UnitMesh::Sphere, "sphere", 0.52f},
    {UnitMesh::Cylinder, "cylinder", 0.78f}, {UnitMesh::Plane, "plane", 0},
    {UnitMesh::Quad, "quad", 0},           {UnitMesh::SawBlade, "saw blade", 0.65f},
    {UnitMesh::Pyramid, "pyramid", 1 / 3.0f}, {UnitMesh::Cone, "cone", 0.26f},
    {UnitMesh::SmallSphere, "small sphere", 0.47f}, {UnitMesh::Disc, "disc", 0},
    {UnitMesh::MidSphere, "mid sphere", 0.50f},    {UnitMesh::TinySphere, "tiny sphere", 0.40f},
};

TEST(PrimitiveMeshes, EveryTriangleIsWoundTheWayItsNormalsPoint) {
    for (const Shape& shape : kShapes) {
        std::vector<PrimitiveMeshes::Corner> corners = PrimitiveMeshes::Triangles(shape.mesh);
        ASSERT_FALSE(corners.empty()) << shape.name;
        ASSERT_EQ(corners.size() % 3, 0u) << shape.name;
        for (size_t i = 0; i < corners.size(); i += 3) {
            const auto &a = corners[i], &b = corners[i + 1], &c = corners[i + 2];
            Vec3 face = Vec3::Cross(b.position - a.position, c.position - a.position);
            if (face.SqrMagnitude() < 1e-12f) continue;  // the spheres' poles: no area, never drawn
            for (const auto* corner : {&a, &b, &c})
                EXPECT_GT(Vec3::Dot(face, corner->normal), 0) << shape.name << ", triangle " << i / 3;
        }
    }
}

TEST(PrimitiveMeshes, ClosedShapesEncloseTheirSolidWithTheFrontOutside) {
    for (const Shape& shape : kShapes) {
        EXPECT_EQ(PrimitiveMeshes::Closed(shape.mesh), shape.volume > 0) << shape.name;
        if (shape.volume == 0) continue;
        // The signed volume of the triangles seen from the centre: positive only when every
        // triangle's front is outside, and the whole solid only when no face is missing.
        std::vector<PrimitiveMeshes::Corner> corners = PrimitiveMeshes::Triangles(shape.mesh);
        double volume = 0;
        for (size_t i = 0; i < corners.size(); i += 3)
            volume += Vec3::Dot(corners[i].position, Vec3::Cross(corners[i + 1].position, corners[i + 2].position)) / 6.0;
        EXPECT_NEAR(volume, shape.volume, shape.volume * 0.1) << shape.name;
    }
}

}  // namespace

// The passes leave out items whose bounding sphere misses the view, taking every unit mesh to lie
// within the unit box about its centre: a corner outside it could be culled while on screen.
TEST(PrimitiveMeshes, EveryShapeLiesWithinTheUnitBox) {
    for (const Shape& shape : kShapes)
        for (const PrimitiveMeshes::Corner& c : PrimitiveMeshes::Triangles(shape.mesh))
            for (float v : {c.position.x, c.position.y, c.position.z}) ASSERT_LE(std::fabs(v), 0.5f + 1e-5f) << shape.name;
}

// Big boxes are drawn cut into cells on software drivers, so that the fog's distance taken at the
// vertices stays close to the true one: every cell must be its share of the face, wound outwards,
// and the cells together the whole cube.
TEST(PrimitiveMeshes, ATiledCubeIsTheCubeCutIntoCellsOfItsShare) {
    const std::array<int, 3> cases[] = {{1, 1, 1}, {4, 1, 8}, {3, 2, 5}, {64, 1, 64}};
    for (const auto& cells : cases) {
        const std::string name = std::to_string(cells[0]) + "x" + std::to_string(cells[1]) + "x" + std::to_string(cells[2]);
        std::vector<PrimitiveMeshes::Corner> corners = PrimitiveMeshes::TiledCubeTriangles(cells);
        const size_t quads = size_t(2 * (cells[0] * cells[1] + cells[1] * cells[2] + cells[2] * cells[0]));
        ASSERT_EQ(corners.size(), quads * 6) << name;
        double volume = 0;
        for (size_t i = 0; i < corners.size(); i += 3) {
            const auto &a = corners[i], &b = corners[i + 1], &c = corners[i + 2];
            Vec3 face = Vec3::Cross(b.position - a.position, c.position - a.position);
            ASSERT_GT(Vec3::Dot(face, a.normal), 0) << name << ", triangle " << i / 3;
            volume += Vec3::Dot(a.position, Vec3::Cross(b.position, c.position)) / 6.0;
            for (int axis = 0; axis < 3; ++axis) {
                float low = std::min({a.position[axis], b.position[axis], c.position[axis]});
                float high = std::max({a.position[axis], b.position[axis], c.position[axis]});
                EXPECT_LE(high - low, 1.0f / float(cells[size_t(axis)]) + 1e-5f) << name << ", axis " << axis;
                EXPECT_LE(std::max(std::fabs(low), std::fabs(high)), 0.5f + 1e-5f) << name;
            }
        }
        EXPECT_NEAR(volume, 1.0, 1e-4) << name;
        // Both sides of a see-through box show, blended in the order drawn: the faces come in
        // the plain cube's order, so cutting a box into cells does not change how it looks.
        auto faceOrder = [](const std::vector<PrimitiveMeshes::Corner>& list) {
            std::vector<Vec3> order;
            for (size_t i = 0; i < list.size(); i += 3)
                if (order.empty() || !(order.back() == list[i].normal)) order.push_back(list[i].normal);
            return order;
        };
        EXPECT_EQ(faceOrder(corners), faceOrder(PrimitiveMeshes::Triangles(UnitMesh::Cube))) << name;
    }
}

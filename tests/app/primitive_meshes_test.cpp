// The unit meshes' triangles face outwards, so that culling their back faces hides nothing that
// could be seen: every closed shape is wound so its outside is its front, and encloses a solid.
#include <gtest/gtest.h>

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

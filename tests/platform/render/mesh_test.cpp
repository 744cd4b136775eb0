// Run-time meshes and writable particles.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/SceneNode.h"
#include "platform/render/Mesh.h"
#include "platform/render/ParticleEffect.h"

namespace {

using platform::Mesh;
using platform::Vec3;

TEST(Mesh, ChangesBumpTheVersionAndBadShapesAreRefusedNamingTheCounts) {
    Mesh mesh({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {0, 1, 2});
    const uint64_t version = mesh.Version();
    mesh.SetVertices({{0, 0, 0}, {2, 0, 0}, {0, 2, 0}});
    EXPECT_GT(mesh.Version(), version);
    // The soup lists corner positions triangle by triangle; with indices 0, 1, 2 it equals the
    // vertex list.
    EXPECT_EQ(mesh.TriangleSoup(), (std::vector<Vec3>{{0, 0, 0}, {2, 0, 0}, {0, 2, 0}}));
    try {
        mesh.SetVertices({{0, 0, 0}});
        // Reached only if the wrong vertex count was accepted.
        FAIL();
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "Mesh::SetVertices: 1 vertices for a mesh of 3");
    }
    // Two indices do not make a whole triangle, and in the next call index 3 lies past the last
    // vertex, 2.
    EXPECT_THROW(mesh.SetTriangles({0, 1}), std::invalid_argument);
    EXPECT_THROW(mesh.SetTriangles({0, 1, 3}), std::invalid_argument);
    EXPECT_EQ(mesh.Vertices().size(), 3u);  // unchanged by the refused calls
}

TEST(Mesh, ABoxHasAGridPerFaceOnItsSurface) {
    auto box = Mesh::Box({2, 2, 2}, 3);
    // Three cells along an edge need 4 x 4 = 16 vertices, and faces share none, so there are 96.
    // Each face has 9 cells of two triangles, which makes 54 indices.
    EXPECT_EQ(box->Vertices().size(), 6u * 16u);
    EXPECT_EQ(box->Triangles().size(), 6u * 9u * 6u);
    // With a size of 2 the faces lie at distance 1, so a point is on the surface when its largest
    // coordinate is 1 in magnitude.
    for (const Vec3& v : box->Vertices())
        EXPECT_NEAR(std::max({std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}), 1, 1e-5f);
}

TEST(Mesh, ClearingLetsAMeshOfAnotherSizeFollowWithItsBoundsAndNormals) {
    Mesh mesh({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {0, 1, 2});
    const uint64_t version = mesh.Version();
    mesh.Clear();
    EXPECT_GT(mesh.Version(), version);
    EXPECT_EQ(mesh.TriangleCount(), 0u);
    EXPECT_EQ(mesh.Bounds().extents, Vec3{});
    // Four vertices are accepted only because the mesh was cleared; a filled mesh refuses another
    // count. They come before the triangles, whose indices must refer to existing vertices.
    mesh.SetVertices({{0, 0, 0}, {0, 0, 2}, {2, 0, 2}, {2, 0, 0}});
    // The order of the corners decides the normal: for the first triangle (0,0,2) x (2,0,2) =
    // (0,4,0), which points along +y.
    mesh.SetTriangles({0, 1, 2, 0, 2, 3});
    mesh.RecalculateNormals();
    EXPECT_EQ(mesh.TriangleCount(), 2u);
    EXPECT_EQ(mesh.Bounds().center, (Vec3{1, 0, 1}));
    EXPECT_EQ(mesh.Bounds().extents, (Vec3{1, 0, 1}));
    ASSERT_EQ(mesh.Normals().size(), 4u);
    for (const Vec3& n : mesh.Normals()) EXPECT_EQ(n, (Vec3{0, 1, 0}));
}

// A filter gets a box unless it stands for an authored plane by its bounds; then it reports them.
TEST(MeshFilter, AFilterWithBoundsGetsNoBoxAndReportsThem) {
    platform::Engine engine;
    auto* plain = platform::SceneNode::Create("Plain")->AddComponent<platform::MeshFilter>();
    ASSERT_NE(plain->mesh, nullptr);
    EXPECT_EQ(plain->Bounds().extents, (Vec3{0.5f, 0.5f, 0.5f}));

    auto* node = platform::SceneNode::Create("Plane");
    // The node stays inactive until the bounds are set, so that they are already there when
    // activation decides whether to supply a box.
    node->SetActive(false);
    auto* plane = node->AddComponent<platform::MeshFilter>();
    plane->boundsExtents = {2, 0, 3};
    node->SetActive(true);
    EXPECT_EQ(plane->mesh, nullptr);
    EXPECT_EQ(plane->Bounds().extents, (Vec3{2, 0, 3}));
    plain->boundsExtents = {1, 0, 4};  // stated bounds win over those of the mesh
    EXPECT_EQ(plain->Bounds().extents, (Vec3{1, 0, 4}));
}

TEST(ParticleEffect, ParticlesCanBeReadAndWrittenBack) {
    platform::Engine engine;
    auto* effect = platform::SceneNode::Create("Burst")->AddComponent<platform::ParticleEffect>();
    ASSERT_EQ(effect->Particles().size(), 20u);
    // The size of the buffer limits the read to 5 of the 20 particles.
    std::vector<platform::Particle> buffer(5);
    EXPECT_EQ(effect->GetParticles(buffer), 5u);
    for (auto& p : buffer) p.position = {7, 7, 7};
    effect->SetParticles(buffer, 5);
    EXPECT_EQ(effect->Particles()[4].position, Vec3(7, 7, 7));
    // Writing five particles replaces the first five and neither touches nor drops the others.
    EXPECT_NE(effect->Particles()[5].position, Vec3(7, 7, 7));
    EXPECT_EQ(effect->Particles().size(), 20u);
}

}  // namespace

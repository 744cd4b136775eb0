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
    EXPECT_EQ(mesh.TriangleSoup(), (std::vector<Vec3>{{0, 0, 0}, {2, 0, 0}, {0, 2, 0}}));
    try {
        mesh.SetVertices({{0, 0, 0}});
        FAIL();
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "Mesh::SetVertices: 1 vertices for a mesh of 3");
    }
    EXPECT_THROW(mesh.SetTriangles({0, 1}), std::invalid_argument);
    EXPECT_THROW(mesh.SetTriangles({0, 1, 3}), std::invalid_argument);
    EXPECT_EQ(mesh.Vertices().size(), 3u);  // unchanged by the refused calls
}

TEST(Mesh, ABoxHasAGridPerFaceOnItsSurface) {
    auto box = Mesh::Box({2, 2, 2}, 3);
    EXPECT_EQ(box->Vertices().size(), 6u * 16u);
    EXPECT_EQ(box->Triangles().size(), 6u * 9u * 6u);
    for (const Vec3& v : box->Vertices())
        EXPECT_NEAR(std::max({std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}), 1, 1e-5f);
}

TEST(ParticleEffect, ParticlesCanBeReadAndWrittenBack) {
    platform::Engine engine;
    auto* effect = platform::SceneNode::Create("Burst")->AddComponent<platform::ParticleEffect>();
    ASSERT_EQ(effect->Particles().size(), 20u);
    std::vector<platform::Particle> buffer(5);
    EXPECT_EQ(effect->GetParticles(buffer), 5u);
    for (auto& p : buffer) p.position = {7, 7, 7};
    effect->SetParticles(buffer, 5);
    EXPECT_EQ(effect->Particles()[4].position, Vec3(7, 7, 7));
    EXPECT_NE(effect->Particles()[5].position, Vec3(7, 7, 7));
    EXPECT_EQ(effect->Particles().size(), 20u);
}

}  // namespace

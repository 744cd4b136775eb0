// Spheres drawn small get fewer facets: the size a sphere covers on the target, through the
// camera's perspective and the sun's box, and the lightest mesh whose outline stays within a pixel
// of a round one at that size.
#include <gtest/gtest.h>

#include <cmath>

#include "app/render/ShadowFrustum.h"
#include "app/render/SphereDetail.h"
#include "platform/math/Quat.h"

namespace {

using app::render::Matrix4;
using app::render::PrimitiveMeshes;
using app::render::ScreenRadius;
using app::render::SphereForScreenRadius;
using app::render::UnitMesh;
using platform::Quat;
using platform::Vec3;

TEST(SphereDetail, ScreenRadiusFollowsTheCameraAndTheSunsBox) {
    // A turned camera off the origin, 60 degrees high, on a target 960 pixels tall.
    const Vec3 eye{3, 1, -2};
    const Quat turn = Quat::Euler(20, 90, 0);
    const Vec3 forward = turn * Vec3{0, 0, 1};
    const Matrix4 camera = Matrix4::Perspective(60, 0.5625f, 0.3f, 500) * Matrix4::ViewFromCamera(eye, turn);
    const float lens = 1.0f / std::tan(30.0f * 3.14159265f / 180.0f);
    EXPECT_NEAR(ScreenRadius(camera, eye + forward * 10, 0.5f, 960), 0.5f * lens / 10 * 480, 0.01f);
    EXPECT_NEAR(ScreenRadius(camera, eye + forward * 40, 0.5f, 960), 0.5f * lens / 40 * 480, 0.01f);
    // What is not small for certain counts as large: behind the eye, across its plane, unknown.
    EXPECT_TRUE(std::isinf(ScreenRadius(camera, eye - forward * 10, 0.5f, 960)));
    EXPECT_TRUE(std::isinf(ScreenRadius(camera, eye + forward * 0.2f, 0.5f, 960)));
    EXPECT_TRUE(std::isinf(ScreenRadius(camera, eye + forward * 10, -1, 960)));

    // The sun's box: a radius in texels of the map, wherever the sphere stands in the box.
    auto sun = app::render::ShadowFrustum::Fit({0, 8, -6}, Vec3{0, -0.6f, 0.8f}.Normalized(), 60, 0.5625f, 0.3f, 30,
                                               Vec3{0.3f, 0.8f, -0.5f}.Normalized(), 512);
    for (Vec3 at : {Vec3{0, 0, 5}, Vec3{-3, 1, 12}})
        EXPECT_NEAR(ScreenRadius(sun.lightViewProj, at, 0.25f, 512), 0.25f / sun.texelWorld, 0.01f);
}

TEST(SphereDetail, TheLightestSphereWhoseOutlineStaysWithinAPixel) {
    const struct {
        UnitMesh drawn;
        float pixels;
        UnitMesh expected;
    } cases[] = {
        {UnitMesh::Sphere, 1, UnitMesh::TinySphere},      {UnitMesh::Sphere, 7, UnitMesh::TinySphere},
        {UnitMesh::Sphere, 12, UnitMesh::SmallSphere},    {UnitMesh::Sphere, 24, UnitMesh::MidSphere},
        {UnitMesh::Sphere, 40, UnitMesh::Sphere},         {UnitMesh::Sphere, INFINITY, UnitMesh::Sphere},
        // The world-size choice of a light sphere gives way to the size on screen, both ways.
        {UnitMesh::SmallSphere, 1, UnitMesh::TinySphere}, {UnitMesh::SmallSphere, 200, UnitMesh::Sphere},
        // Other shapes keep their mesh.
        {UnitMesh::Cube, 1, UnitMesh::Cube},              {UnitMesh::Cylinder, 1, UnitMesh::Cylinder},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SphereForScreenRadius(c.drawn, c.pixels), c.expected) << int(c.drawn) << " at " << c.pixels << " px";

    // At every size the chosen mesh keeps within the tolerance, or is the finest there is; and
    // the next lighter one would not.
    const UnitMesh lightToFine[] = {UnitMesh::TinySphere, UnitMesh::SmallSphere, UnitMesh::MidSphere, UnitMesh::Sphere};
    for (float px = 0.5f; px < 120; px += 0.5f) {
        UnitMesh chosen = SphereForScreenRadius(UnitMesh::Sphere, px);
        int at = 0;
        while (lightToFine[at] != chosen) ++at;
        if (chosen != UnitMesh::Sphere) {
            EXPECT_LE(px * PrimitiveMeshes::SphereStray(chosen), app::render::kSphereOutlineTolerance) << px;
        }
        if (at > 0) {
            EXPECT_GT(px * PrimitiveMeshes::SphereStray(lightToFine[at - 1]), app::render::kSphereOutlineTolerance) << px;
        }
    }
    // Finer meshes stray less.
    for (int i = 1; i < 4; ++i)
        EXPECT_LT(PrimitiveMeshes::SphereStray(lightToFine[i]), PrimitiveMeshes::SphereStray(lightToFine[i - 1]));
}

}  // namespace

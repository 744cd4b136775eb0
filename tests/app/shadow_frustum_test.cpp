// The sun's shadow box: it holds the shadowed part of the view, keeps its size while the camera
// turns, and moves only by whole shadow texels while the camera follows the squad.
#include <gtest/gtest.h>

#include <cmath>

#include "app/render/ShadowFrustum.h"

namespace {

using app::render::ShadowFrustum;
using platform::Vec3;

const Vec3 kToSun = Vec3{-0.55f, 0.86f, -0.3f}.Normalized();

ShadowFrustum FitAt(Vec3 camera, Vec3 forward) {
    return ShadowFrustum::Fit(camera, forward.Normalized(), 56, 540.0f / 960.0f, 0.3f, 42, kToSun, 1024);
}

// Shadow-map coordinates (0..1) of a world point.
Vec3 MapPoint(const ShadowFrustum& f, Vec3 p) {
    Vec3 c = f.lightViewProj.TransformPoint(p);
    return {c.x * 0.5f + 0.5f, c.y * 0.5f + 0.5f, c.z * 0.5f + 0.5f};
}

TEST(ShadowFrustum, HoldsTheShadowedViewAndTheCastersAboveIt) {
    Vec3 camera{0, 9, -8.5f}, forward{0, -0.67f, 0.74f};
    ShadowFrustum f = FitAt(camera, forward);
    // Ground seen near and far along the view, a unit's head, a gate arm well above the track.
    for (Vec3 p : {Vec3{0, 0, 0}, Vec3{4, 0, 20}, Vec3{-5, 0, 25}, Vec3{0, 1, 2}, Vec3{3, 4, 15}}) {
        Vec3 m = MapPoint(f, p);
        EXPECT_GT(m.x, 0.0f);
        EXPECT_LT(m.x, 1.0f);
        EXPECT_GT(m.y, 0.0f);
        EXPECT_LT(m.y, 1.0f);
        EXPECT_GT(m.z, 0.0f);
        EXPECT_LT(m.z, 1.0f);
    }
    // Higher along the sun's ray is nearer the sun: a smaller depth (it shadows the lower point).
    EXPECT_LT(MapPoint(f, Vec3{0, 0, 10} + kToSun * 3).z, MapPoint(f, {0, 0, 10}).z);
}

TEST(ShadowFrustum, KeepsItsSizeWhenTheCameraTurnsAndMovesByWholeTexelsWhenItFollows) {
    Vec3 forward{0, -0.67f, 0.74f};
    ShadowFrustum start = FitAt({0, 9, -8.5f}, forward);
    ShadowFrustum turned = FitAt({0, 9, -8.5f}, {0.3f, -0.6f, 0.74f});
    EXPECT_FLOAT_EQ(turned.texelWorld, start.texelWorld);
    // The camera following the squad a few millimetres a frame: the world point under a texel
    // centre stays on a texel centre (no crawling edges), in every frame.
    Vec3 probe{1.234f, 0, 7.89f};
    Vec3 first = MapPoint(start, probe);
    for (int frame = 1; frame < 200; ++frame) {
        ShadowFrustum f = FitAt({0, 9, -8.5f + float(frame) * 0.0137f}, forward);
        Vec3 m = MapPoint(f, probe);
        float shiftX = (m.x - first.x) * 1024, shiftY = (m.y - first.y) * 1024;
        EXPECT_NEAR(shiftX, std::round(shiftX), 0.02f) << frame;
        EXPECT_NEAR(shiftY, std::round(shiftY), 0.02f) << frame;
    }
}

}  // namespace

// Which bounding spheres may reach a view: the passes skip the others, so a sphere that touches
// the view must never be called outside, for the camera's perspective and the sun's box alike.
#include <gtest/gtest.h>

#include "app/render/ClipVolume.h"
#include "app/render/ShadowFrustum.h"

namespace {

using app::render::ClipVolume;
using platform::Vec3;

struct Case {
    const char* what;
    Vec3 center;
    float radius;
    bool mayHold;
};

// A camera at the origin looking along +z with a lens of 60 degrees, square, near 0.5, far 100.
app::render::Matrix4 Perspective() {
    app::render::Matrix4 m;
    const float n = 0.5f, f = 100.0f, t = 1.0f / 0.57735f;  // cot(30 degrees)
    m.At(0, 0) = t;
    m.At(1, 1) = t;
    // Looking along +z: clip w = z.
    m.At(2, 2) = (f + n) / (f - n);
    m.At(2, 3) = -2 * f * n / (f - n);
    m.At(3, 2) = 1;
    m.At(3, 3) = 0;
    return m;
}

TEST(ClipVolume, KeepsEverySphereThatTouchesThePerspectiveView) {
    const ClipVolume view(Perspective());
    const Case cases[] = {
        {"ahead", {0, 0, 10}, 0.5f, true},
        {"behind the camera", {0, 0, -3}, 0.5f, false},
        {"behind, reaching past the near plane", {0, 0, -0.2f}, 1.0f, true},
        {"far off to the side", {40, 0, 10}, 1.0f, false},
        {"its edge over the side plane", {6.2f, 0, 10}, 0.5f, true},  // the side plane is at x = 5.77
        {"past the far plane", {0, 0, 103}, 2.0f, false},
        {"straddling the far plane", {0, 0, 101}, 2.0f, true},
        {"below the view", {0, -30, 10}, 1.0f, false},
        {"of unknown size", {0, 0, -50}, -1.0f, true},
    };
    for (const Case& c : cases) EXPECT_EQ(view.MayHold(c.center, c.radius), c.mayHold) << c.what;
}

TEST(ClipVolume, KeepsTheCastersOfTheSunsBoxAndDropsThoseBesideIt) {
    const Vec3 toSun = Vec3{-0.55f, 0.86f, -0.3f}.Normalized();
    auto box = app::render::ShadowFrustum::Fit({0, 9, -8.5f}, Vec3{0, -0.67f, 0.74f}.Normalized(), 56, 540.0f / 960.0f,
                                               0.3f, 42, toSun, 1024);
    const ClipVolume sun(box.lightViewProj);
    EXPECT_TRUE(sun.MayHold({0, 0.5f, 5}, 0.5f)) << "a unit on the track ahead";
    EXPECT_TRUE(sun.MayHold(Vec3{0, 0.5f, 5} + toSun * 15.0f, 0.5f)) << "a caster high up towards the sun";
    EXPECT_FALSE(sun.MayHold({0, 0.5f, 200}, 0.5f)) << "a trap far down the level";
    EXPECT_FALSE(sun.MayHold({150, 0.5f, 5}, 0.5f)) << "a wall far off to the side";
}

}  // namespace

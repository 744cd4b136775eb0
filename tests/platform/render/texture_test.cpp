// Textures built from pixels: wrap modes, bilinear sampling between texel centres, Apply.
#include <gtest/gtest.h>

#include "platform/render/Texture2D.h"

namespace {

using platform::Color;
using platform::Texture2D;
using platform::TextureWrapMode;

TEST(Texture2D, SamplingIsBilinearBetweenTexelCentresAndFollowsTheWrapModeOutsideThem) {
    Texture2D t(2, 1);
    t.SetPixel(0, 0, Color::Black());
    t.SetPixel(1, 0, Color::White());
    t.wrapMode = TextureWrapMode::Clamp;
    EXPECT_EQ(t.Sample(0.5f, 0.5f), Color::White()) << "nothing shows before Apply";
    t.Apply();
    // Two pixels were set but the version is 1: Apply counts, SetPixel does not.
    EXPECT_EQ(t.Version(), 1u);
    struct Case { float u; float grey; };
    // The texel centres lie at 0.25 and 0.75, so 0.5 is an even mix, and beyond the centres the
    // edge colour holds.
    for (const Case& c : {Case{0, 0}, Case{0.25f, 0}, Case{0.5f, 0.5f}, Case{0.75f, 1}, Case{1, 1}})
        EXPECT_NEAR(t.Sample(c.u, 0.5f).r, c.grey, 1e-5f) << c.u;
    t.wrapMode = TextureWrapMode::Repeat;  // the left edge meets the right one
    // The white texel repeats with its centre at -0.25, so u = 0 lies midway between it and the
    // black one at 0.25.
    EXPECT_NEAR(t.Sample(0, 0.5f).r, 0.5f, 1e-5f);
    EXPECT_EQ(t.GetPixel(2, 0), Color::Black());
    EXPECT_EQ(t.GetPixel(-1, 0), Color::White());
}

TEST(Texture2D, PixelsOutsideAreIgnoredOnSetAndSizesBelowOneCountAsOne) {
    Texture2D t(0, -3);
    EXPECT_EQ(t.Width(), 1);
    EXPECT_EQ(t.Height(), 1);
    // Wrapping this position would have turned the only pixel red; it stays white, the colour of a
    // new texture.
    t.SetPixel(5, 5, Color::Red());
    EXPECT_EQ(t.GetPixel(0, 0), Color::White());
}

}  // namespace

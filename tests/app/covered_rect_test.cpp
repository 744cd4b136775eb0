// The pixels an opaque interface panel surely paints over, which the scene renderer leaves
// unshaded: never a pixel of its rounded corners or of its smoothed edge, where the scene shows.
#include <gtest/gtest.h>

#include <vector>

#include "app/render/CoveredRect.h"

namespace {

using app::render::AddCoveredRoundedRect;
using app::render::CoveredRect;

TEST(CoveredRect, KeepsInsideTheSmoothedEdgeTheCornersAndTheClip) {
    // Larger than every shape below, so cases using it show the inset and the corners alone.
    const CoveredRect screen{0, 0, 540, 960};
    const struct {
        const char* what;
        // Each edge moves in by one pixel, then rounds inwards to whole pixels: minX 10.3 gives
        // 11.3 and so 12, maxX 110.2 gives 109.2 and so 109. Rounding is capped at half the short
        // side: 40 becomes 25, and the pill runs from 11 + 25 = 36 to 109 - 25 = 84.
        float minX, minY, maxX, maxY, rounding;
        CoveredRect clip;
        // Order counts, since results are compared by index: the full-width band comes before the
        // full-height one.
        std::vector<CoveredRect> expected;
    } cases[] = {
        {"square, on whole pixels", 10, 20, 110, 70, 0, screen, {{11, 21, 109, 69}}},
        {"square, between pixels", 10.3f, 20.6f, 110.2f, 70.9f, 0, screen, {{12, 22, 109, 69}}},
        {"rounded: a cross without the corners", 10, 20, 110, 70, 10, screen, {{11, 31, 109, 59}, {21, 21, 99, 69}}},
        {"rounding past half the short side: a pill", 10, 20, 110, 70, 40, screen, {{36, 21, 84, 69}}},
        {"seen through a clip", 10, 20, 110, 70, 0, {0, 0, 50, 50}, {{11, 21, 50, 50}}},
        {"outside the clip", 10, 20, 110, 70, 0, {200, 200, 300, 300}, {}},
        {"thinner than its two edges", 10, 20, 11.5f, 70, 0, screen, {}},
        {"turned inside out", 110, 70, 10, 20, 0, screen, {}},
    };
    for (const auto& c : cases) {
        std::vector<CoveredRect> out;
        AddCoveredRoundedRect(c.minX, c.minY, c.maxX, c.maxY, c.rounding, c.clip, out);
        // Stops here on a mismatch, because the loop would otherwise read past the end of
        // `expected`.
        ASSERT_EQ(out.size(), c.expected.size()) << c.what;
        for (size_t i = 0; i < out.size(); ++i) {
            EXPECT_EQ(out[i], c.expected[i]) << c.what << ": rect " << i << " is " << out[i].left << "," << out[i].top
                                             << " to " << out[i].right << "," << out[i].bottom;
        }
    }
}

}  // namespace

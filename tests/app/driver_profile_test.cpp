// What the renderer affords on a driver, by the driver's name: software rasterisers draw the
// window without multisampling, light diffuse and ambient per vertex (small shapes and the fog's
// distance wholly so), look a coarser shadow map up once a pixel and hand their work over in
// parts; hardware keeps all of them per pixel.
#include <gtest/gtest.h>

#include "app/render/DriverProfile.h"

namespace {

using app::render::DriverProfile;

TEST(DriverProfile, SoftwareRasterisersTradeSamplesAndPerPixelLightForSpeed) {
    struct Case {
        const char* renderer;
        bool software;
    } cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"softpipe", true},
        {"Google SwiftShader", true},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        {"AMD Radeon RX 6600 (radeonsi, navi23, LLVM 15.0.6, DRM 3.49)", false},
        {"", false},
    };
    for (const Case& c : cases) {
        DriverProfile p = DriverProfile::Of(c.renderer);
        EXPECT_EQ(p.software, c.software) << c.renderer;
        EXPECT_EQ(p.vertexLighting, c.software) << c.renderer;
        EXPECT_EQ(p.windowSamples, c.software ? 0 : 4) << c.renderer;
        EXPECT_EQ(p.shadowTaps, c.software ? 1 : 4) << c.renderer;
        EXPECT_EQ(p.shadowMapLimit, c.software ? 512 : 4096) << c.renderer;
        EXPECT_EQ(p.flushEveryDraws, c.software ? 24 : 0) << c.renderer;
        EXPECT_EQ(p.vertexShadeRadius, c.software ? 1.0f : 0.0f) << c.renderer;
        EXPECT_EQ(p.vertexFogCell, c.software ? 3.0f : 0.0f) << c.renderer;
    }
}

}  // namespace

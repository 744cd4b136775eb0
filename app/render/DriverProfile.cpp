/*
 * Picks rendering settings from the driver's name: a known software rasteriser gets the cheaper
 * set, and other names keep the defaults.
 */
#include "app/render/DriverProfile.h"

#include "app/render/Gl.h"

namespace app::render {

DriverProfile DriverProfile::Of(std::string_view renderer) {
    DriverProfile profile;
    // Found anywhere in the text, case-sensitively, since drivers add details around the name.
    for (std::string_view software : {"llvmpipe", "softpipe", "SwiftShader", "Software Rasterizer"})
        if (renderer.find(software) != std::string_view::npos) profile.software = true;
    if (profile.software) {
        profile.windowSamples = 0;
        profile.vertexLighting = true;
        profile.shadowTaps = 1;
        profile.vertexShadeRadius = 1.0f;
        profile.vertexFogCell = 3.0f;
        profile.shadowMapLimit = 512;
        profile.flushEveryDraws = 24;
    }
    return profile;
}

DriverProfile DriverProfile::OfCurrentContext() {
    // GL gives null on failure; the empty name then matches nothing.
    const GLubyte* name = glGetString(GL_RENDERER);
    return Of(name ? std::string_view(reinterpret_cast<const char*>(name)) : std::string_view());
}

}  // namespace app::render

#pragma once
// How the window runtime lights the scene: one directional sun with a shadow map, a hemispheric
// ambient (sky colour from above, ground colour from below) and the sky's vertical gradient.
// Colours are display colours as content writes them; the renderer works in them directly.
#include "platform/math/Color.h"
#include "platform/math/Vector.h"

namespace platform {

struct SceneLighting {
    // Unit direction from the scene towards the sun: above, a little to the left and towards the
    // far end of the track (elevation about 50 degrees), so faces seen by the camera stay lit and
    // shadows fall to the right, readable beside their casters.
    Vec3 toSun = Vec3{-0.55f, 0.86f, -0.3f}.Normalized();
    Color sunColor{1.0f, 0.957f, 0.878f, 1};  // warm white
    float sunIntensity = 0.5f;
    Color ambientSky{0.8f, 0.87f, 1.0f, 1};
    Color ambientGround{0.91f, 0.847f, 0.753f, 1};
    // High enough that a lit floor shows its own colour and a shadowed one about 60% of it.
    float ambientIntensity = 0.6f;

    bool shadows = true;
    int shadowMapSize = 1024;   // texels per side (about 7 cm each over the shadowed view)
    float shadowDistance = 42;  // metres of the camera's view that receive shadows
    float shadowSoftness = 1.0f;  // texels from the centre to each of the filter's four taps

    // The sky: the top colour is the render settings' sky colour; towards the horizon it blends
    // into this colour (or into the fog colour while fog is on).
    Color skyHorizon{0.84f, 0.945f, 1.0f, 1};
};

}  // namespace platform

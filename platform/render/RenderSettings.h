#pragma once
// Global look of the scene that the window runtime draws: sky colour, distance fog and light.
#include "platform/math/Color.h"
#include "platform/render/SceneLighting.h"

namespace platform {

enum class FogMode { Linear, Exponential, ExponentialSquared };

struct RenderSettingsState {
    Color skyColor{0.55f, 0.75f, 0.95f, 1};
    Color ambientColor{0.6f, 0.6f, 0.65f, 1};
    bool fog = false;
    Color fogColor{0.75f, 0.82f, 0.9f, 1};
    FogMode fogMode = FogMode::Linear;
    float fogDensity = 0.01f;
    float fogStartDistance = 20;
    float fogEndDistance = 120;
    SceneLighting lighting;
};

class RenderSettings {
public:
    static RenderSettingsState& Current();  // the current engine's
    static void Reset();
};

}  // namespace platform

#pragma once
// Plain data of a scene's look: distance fog and sky. Levels and visual variants carry them; the
// window runtime draws what platform::RenderSettings holds.
#include <optional>
#include <string>
#include <vector>

#include "platform/math/Color.h"
#include "platform/render/MeshRenderer.h"

namespace platform {
class FieldVisitor;
}

namespace meta {

struct FogParameters {
    bool Enabled = false;
    platform::Color Color{0.75f, 0.82f, 0.9f, 1};
    float StartDistance = 20;  // world units from the camera
    float EndDistance = 120;

    // Writes this fog into the render settings: linear fog of Color from StartDistance to
    // EndDistance when Enabled, no fog otherwise.
    void ApplyToScene() const;
    void VisitFields(platform::FieldVisitor& v);
};

struct SkyColorParameters {
    std::string Name;
    platform::Color StartColor = platform::Color::White();
    platform::Color EndColor = platform::Color::White();
    float Distance = 0;
    void VisitFields(platform::FieldVisitor& v);
};

struct SkyParameters {
    bool Enabled = false;
    // The sky material; its colour is the sky colour the scene is drawn over. None: keep the sky.
    std::optional<platform::Material> Material;
    std::vector<SkyColorParameters> Colors;
    void VisitFields(platform::FieldVisitor& v);
};

}  // namespace meta

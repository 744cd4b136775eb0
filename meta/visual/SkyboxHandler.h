#pragma once
// Puts a sky on the scene: the sky material's colour becomes the render settings' sky colour.
// The handler keeps a private copy of the material it set, so changes to that copy never touch
// the shared material of the parameters.
#include <optional>

#include "meta/visual/SceneLookParameters.h"
#include "platform/core/Component.h"

namespace meta {

class SkyboxHandler : public platform::Component {
public:
    // Nothing when the parameters are disabled; else their material when they carry one, or
    // else the material of the sky as it is now is remembered.
    void Init(const SkyParameters& parameters);
    // Ignores an empty material; otherwise puts a private copy of it on the sky.
    void SetMaterial(const std::optional<platform::Material>& material);
    // The material in use (the private copy), if any.
    const std::optional<platform::Material>& CurrentMaterial() const { return _material; }

private:
    std::optional<platform::Material> _material;
};

}  // namespace meta

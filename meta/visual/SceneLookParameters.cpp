/*
 * Carries fog and sky data into the render settings shared by the whole scene. Fog writes its
 * values directly, while a sky passes through the handler, which stores its own material and
 * publishes just the colour.
 */
#include "meta/visual/SceneLookParameters.h"

#include "meta/visual/SkyboxHandler.h"
#include "platform/reflect/FieldVisitor.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/render/RenderSettings.h"

namespace meta {

void FogParameters::ApplyToScene() const {
    platform::RenderSettingsState& render = platform::RenderSettings::Current();
    render.fog = Enabled;
    // Only the flag changes when fog is off; the earlier colour and distances stay in the
    // settings.
    if (!Enabled) return;
    render.fogColor = Color;
    // The two distances take effect in linear mode: with 20 and 120, fog is half dense at 70
    // units.
    render.fogMode = platform::FogMode::Linear;
    render.fogStartDistance = StartDistance;
    render.fogEndDistance = EndDistance;
}

void FogParameters::VisitFields(platform::FieldVisitor& v) {
    v.Field("Enabled", Enabled);
    v.Field("Color", Color);
    v.Field("StartDistance", StartDistance);
    v.Field("EndDistance", EndDistance);
}

void SkyColorParameters::VisitFields(platform::FieldVisitor& v) {
    v.Field("Name", Name);
    v.Field("StartColor", StartColor);
    v.Field("EndColor", EndColor);
    v.Field("Distance", Distance);
}

void SkyParameters::VisitFields(platform::FieldVisitor& v) {
    v.Field("Enabled", Enabled);
    v.Field("Material", Material);
    v.Field("Colors", Colors);
}

void SkyboxHandler::Init(const SkyParameters& parameters) {
    // A disabled sky leaves the remembered material and the scene's colour as they were.
    if (!parameters.Enabled) return;
    if (parameters.Material) {
        SetMaterial(parameters.Material);
        return;
    }
    // Without a material, the present sky colour is wrapped in a new one, so CurrentMaterial() has
    // a value and the scene looks the same.
    platform::Material current;
    current.color = platform::RenderSettings::Current().skyColor;
    _material = current;
}

void SkyboxHandler::SetMaterial(const std::optional<platform::Material>& material) {
    if (!material) return;
    _material = *material;
    platform::RenderSettings::Current().skyColor = _material->color;
}

}  // namespace meta

SQUAD_REGISTER_TYPE(meta::FogParameters);
SQUAD_REGISTER_TYPE(meta::SkyParameters);
SQUAD_REGISTER_TYPE(meta::SkyColorParameters);
SQUAD_REGISTER_COMPONENT(meta::SkyboxHandler);

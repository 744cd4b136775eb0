/*
 * Applies a level's extras to the running game. Background adds a copied node to the scene and
 * keeps a handle to it for Clear, while Fog and Skybox overwrite the shared render settings and
 * restore nothing.
 */
#include "flow/levels/LevelExtensions.h"

#include "platform/reflect/FieldVisitor.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/render/RenderSettings.h"

namespace flow {

void Background::Apply() {
    // The handle holds one copy, so Clear must run before the next Apply or the earlier copy can
    // no longer be reached.
    if (auto prefab = Prefab.Get()) _instance = platform::Instantiate(*prefab);
}

void Background::Clear() {
    if (platform::SceneNode* node = _instance.Get()) node->Destroy();
    _instance.Reset();
}

void Background::VisitFields(platform::FieldVisitor& v) { v.Field("Prefab", Prefab); }

void Fog::Apply() {
    platform::RenderSettingsState& render = platform::RenderSettings::Current();
    // Written even when IsEnable is false, so such an entry turns off the fog of an earlier level.
    render.fog = IsEnable;
    render.fogColor = Color;
    render.fogStartDistance = StartDistance;
    render.fogEndDistance = EndDistance;
}

void Fog::VisitFields(platform::FieldVisitor& v) {
    v.Field("IsEnable", IsEnable);
    v.Field("Color", Color);
    v.Field("StartDistance", StartDistance);
    v.Field("EndDistance", EndDistance);
}

void Skybox::Apply() { platform::RenderSettings::Current().skyColor = Material.color; }

void Skybox::VisitFields(platform::FieldVisitor& v) { v.Field("Material", Material); }

SQUAD_REGISTER_POLYMORPHIC(ILevelExtensionData, Background);
SQUAD_REGISTER_POLYMORPHIC(ILevelExtensionData, Fog);
SQUAD_REGISTER_POLYMORPHIC(ILevelExtensionData, Skybox);

}  // namespace flow

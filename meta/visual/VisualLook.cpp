/*
 * Puts the selected variant's sky and fog into the scene, once in Start and again through the
 * subscription that Awake takes and OnDestroy gives up.
 */
#include "meta/visual/VisualLook.h"

#include "meta/visual/VisualManager.h"
#include "platform/render/RenderSettings.h"
#include "platform/reflect/TypeRegistry.h"

namespace meta {

void VisualLook::Apply(const std::shared_ptr<VisualData>& visual) {
    if (!visual) return;
    // An enabled sky without a material also leaves the current colour.
    if (visual->Sky.Enabled && visual->Sky.Material)
        platform::RenderSettings::Current().skyColor = visual->Sky.Material->color;
    visual->Fog.ApplyToScene();
}

void VisualLook::Awake() { _subscription = VisualManager::OnChangeVisual.Add(&VisualLook::Apply); }

void VisualLook::Start() { Apply(VisualManager::SelectedVisual()); }

void VisualLook::OnDestroy() { _subscription.Invoke(); }

}  // namespace meta

SQUAD_REGISTER_COMPONENT(meta::VisualLook);

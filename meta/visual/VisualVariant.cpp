/*
 * Shows a tagged object only while its variant is selected. Start sets the object's first
 * visibility and adds it to a shared list; one static handler then walks that list on every
 * selection change, which is how hidden objects can be shown again. The button component at the
 * end starts such a change.
 */
#include "meta/visual/VisualVariant.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "meta/visual/VisualManager.h"
#include "meta/visual/VisualSwitcher.h"
#include "platform/reflect/FieldVisitor.h"
#include "platform/reflect/Operations.h"
#include "platform/reflect/TypeRegistry.h"

namespace meta {

namespace {

// The live variant objects; created, with its one subscription, by the first variant of the run.
std::optional<std::vector<platform::Ref<VisualVariant>>>& Visuals() {
    static std::optional<std::vector<platform::Ref<VisualVariant>>> visuals;
    return visuals;
}

}  // namespace

bool VisualVariant::IsUsed() const {
    // An object without a variant is never used, so Start hides it.
    auto visual = _visual.Get();
    return visual && visual == VisualManager::SelectedVisual();
}

void VisualVariant::Awake() {
    if (Visuals()) return;
    // An engaged optional marks the handler as added; the list may become empty later without
    // causing a second subscription.
    Visuals().emplace();
    VisualManager::OnChangeVisual.Add(&VisualVariant::UpdateAllVisuals);
}

void VisualVariant::Start() {
    Node().SetActive(IsUsed());
    Visuals()->push_back(this);
}

void VisualVariant::OnDestroy() {
    if (!Visuals()) return;
    // Also drops entries whose reference no longer leads to an object.
    std::erase_if(*Visuals(), [this](const platform::Ref<VisualVariant>& v) { return v.GetEvenIfDestroyed() == this || !v.GetEvenIfDestroyed(); });
}

void VisualVariant::UpdateAllVisuals(const std::shared_ptr<VisualData>& selected) {
    if (!Visuals()) return;
    auto members = *Visuals();  // showing an object may start more variants
    for (const auto& member : members) {
        VisualVariant* variant = member.Get();
        if (!variant) continue;
        auto visual = variant->_visual.Get();
        variant->Node().SetActive(visual && visual == selected);
    }
}

void VisualVariant::VisitFields(platform::FieldVisitor& v) { v.Field("_visual", _visual.Path()); }

void VisualSwitcher::Switch() { VisualManager::NextVisual(); }

}  // namespace meta

SQUAD_REGISTER_COMPONENT(meta::VisualVariant);
SQUAD_REGISTER_COMPONENT(meta::VisualSwitcher);
SQUAD_REGISTER_OPERATION(meta::VisualSwitcher, "Switch", &meta::VisualSwitcher::Switch);

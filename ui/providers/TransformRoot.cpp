/*
 * Shows a node by switching it on before its effect plays, and hides it by playing the effect
 * first, leaving the switch-off to the base class. Without an effect or a node the callback runs
 * at once, so the base's sequence still completes.
 */
#include "ui/providers/TransformRoot.h"

#include "platform/reflect/FieldVisitor.h"
#include "platform/reflect/TypeRegistry.h"

namespace ui {

bool TransformRoot::IsActive() const {
    platform::SceneNode* root = _root.Get();
    return root && root->ActiveSelf();
}

void TransformRoot::ShowOverride(RootCallback onComplete) {
    platform::SceneNode* root = _root.Get();
    if (root) root->SetActive(true);
    if (root && _activationEffect) _activationEffect->Apply(*root, std::move(onComplete));
    else if (onComplete) onComplete();
}

void TransformRoot::HideOverride(RootCallback onComplete) {
    platform::SceneNode* root = _root.Get();
    if (root && _deactivationEffect) _deactivationEffect->Apply(*root, std::move(onComplete));
    else if (onComplete) onComplete();
}

void TransformRoot::Reset(platform::SceneNode* parent) {
    // A node that is still alive is kept; a missing or destroyed one is replaced by `parent`
    // itself.
    if (!IsValid()) _root = parent;
}

void TransformRoot::VisitFields(platform::FieldVisitor& v) {
    v.Field("_root", _root);
    v.Field("_activationEffect", _activationEffect);
    v.Field("_deactivationEffect", _deactivationEffect);
}

}  // namespace ui

SQUAD_REGISTER_POLYMORPHIC(ui::RootProvider, ui::TransformRoot);

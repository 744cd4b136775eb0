/*
 * Forwards show and hide requests from a scene component to the provider it owns, and does nothing
 * when there is none. Requests go through the provider's Try forms, so one that would change
 * nothing also drops its callback. The router adds a second hop with the same rule: without a
 * behavior to forward to, the callback is not called.
 */
#include "ui/providers/RootBehavior.h"

#include "platform/reflect/FieldVisitor.h"
#include "platform/reflect/TypeRegistry.h"
#include "framework/config/Errors.h"
#include "ui/providers/TransformRoot.h"

namespace ui {

RootBehavior::RootBehavior() : _root(std::make_unique<TransformRoot>()) {}

bool RootBehavior::IsActive() const { return _root && _root->IsActive(); }

void RootBehavior::Show(RootCallback onComplete) {
    if (_root) _root->TryShow(std::move(onComplete));
}

void RootBehavior::Hide(RootCallback onComplete) {
    if (_root) _root->TryHide(std::move(onComplete));
}

void RootBehavior::ShowInstantly() {
    if (_root) _root->ShowInstantly();
}

void RootBehavior::HideInstantly() {
    if (_root) _root->HideInstantly();
}

void RootBehavior::ChangeType(std::unique_ptr<RootProvider> newRoot) {
    if (!newRoot) throw framework::NullReferenceError("Root is null!");
    // The old provider is destroyed here without a hide, so continuations of its running
    // transition are dropped and OnDisabled is not called.
    _root = std::move(newRoot);
}

void RootBehavior::Reset() {
    if (_root) _root->Reset(&Node());
}

void RootBehavior::OnEnable() {
    // This has to come before Show: a TransformRoot without a node reports itself inactive and
    // would then have nothing to switch on.
    if (_root && !_root->IsValid()) _root->Reset(&Node());
    Show();
}

void RootBehavior::VisitFields(platform::FieldVisitor& v) { v.Field("_root", _root); }

bool RootBehaviorRouter::IsActive() const { return _behavior && _behavior->IsActive(); }

void RootBehaviorRouter::Show(RootCallback onComplete) {
    if (_behavior) _behavior->Show(std::move(onComplete));
}

void RootBehaviorRouter::Hide(RootCallback onComplete) {
    if (_behavior) _behavior->Hide(std::move(onComplete));
}

void RootBehaviorRouter::HideInstantly() {
    if (_behavior) _behavior->HideInstantly();
}

void RootBehaviorRouter::VisitFields(platform::FieldVisitor& v) { v.Field("_behavior", _behavior); }

}  // namespace ui

SQUAD_REGISTER_COMPONENT(ui::RootBehavior);

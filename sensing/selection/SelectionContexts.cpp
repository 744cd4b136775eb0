/*
 * Keeps choices exclusive by notifying the previously selected item before the new one. A
 * SelectableUIBehavior does not raise its own events: its calls go to the context found in Awake,
 * which then invokes the item's callback lists. SelectableComponent has no context and raises its
 * events directly.
 */
#include "sensing/selection/SelectionContexts.h"

#include "platform/core/Log.h"
#include "platform/reflect/FieldVisitor.h"
#include "platform/reflect/TypeRegistry.h"

namespace sensing {

void UIBehaviorSelectionContext::Select(SelectableUIBehavior* item) {
    // Selecting the same item again raises Deselected and then Selected. A null item only clears
    // the selection.
    Deselect(_previousSelected.Get());
    if (item) item->Selected.Invoke();
    // Stored after the callbacks, so a Selected handler still reads the former item from
    // PreviousSelected.
    _previousSelected = item;
}

void UIBehaviorSelectionContext::Deselect(SelectableUIBehavior* item) {
    if (item) item->Deselected.Invoke();
}

void RootSelectionContext::Select(ui::RootBehavior* item) {
    Deselect(_previousSelected.Get());
    if (item) item->Show();
    _previousSelected = item;
}

void RootSelectionContext::Deselect(ui::RootBehavior* item) {
    if (item) item->Hide();
}

void SelectableUIBehavior::Awake() {
    ui::UIBehaviour::Awake();
    // The walk starts at the item's own node and stops at the nearest context. If none is found,
    // Select and Deselect do nothing.
    for (platform::SceneNode* node = &Node(); node; node = node->Parent()) {
        if (auto* context = node->GetComponent<UIBehaviorSelectionContext>()) {
            _context = context;
            return;
        }
    }
    platform::Log::Warning("[SelectableUIBehavior] context not found!", this);
}

void SelectableUIBehavior::Select() {
    if (auto* context = _context.Get()) context->Select(this);
}

void SelectableUIBehavior::Deselect() {
    if (auto* context = _context.Get()) context->Deselect(this);
}

void SelectableUIBehavior::VisitFields(platform::FieldVisitor& v) {
    v.Field("Selected", Selected);
    v.Field("Deselected", Deselected);
}

void SelectableComponent::Select() {
    // Invokes only if there is a code listener or an entry in the list.
    if (Selected.ListenerCount() > 0 || !Selected.entries.empty()) Selected.Invoke();
}

void SelectableComponent::Deselect() {
    if (Deselected.ListenerCount() > 0 || !Deselected.entries.empty()) Deselected.Invoke();
}

void Locker::VisitFields(platform::FieldVisitor& v) {
    v.Field("_onLock", _onLock);
    v.Field("_onUnlock", _onUnlock);
}

SQUAD_REGISTER_COMPONENT(UIBehaviorSelectionContext);
SQUAD_REGISTER_COMPONENT(RootSelectionContext);
SQUAD_REGISTER_COMPONENT(SelectableUIBehavior);
SQUAD_REGISTER_COMPONENT(Locker);

}  // namespace sensing

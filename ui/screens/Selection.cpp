/*
 * Tracks one selected item per context. An item looks up its context among its parents in Awake,
 * and its Select goes through that context, which notifies the old item before the new one.
 */
#include "ui/screens/Selection.h"

#include "platform/core/Log.h"
#include "platform/reflect/FieldVisitor.h"
#include "platform/reflect/Operations.h"
#include "platform/reflect/TypeRegistry.h"

namespace ui {

void SelectionContext::Select(SelectionItem* item) {
    // Selecting the current item again raises Deselected and then Selected on it; a null item only
    // clears the selection.
    Deselect(PreviewSelected.Get());
    if (item) item->Selected.Invoke();
    // Stored last, so listeners of both signals still see the previous item in PreviewSelected.
    PreviewSelected = item;
}

void SelectionContext::Deselect(SelectionItem* item) {
    if (item) item->Deselected.Invoke();
}

void SelectionItem::Awake() {
    _context = GetComponentInParent<SelectionContext>();
    if (!_context) platform::Log::Warning("у выбераемого айтема нету контекста", this);
}

void SelectionItem::Select() {
    if (SelectionContext* context = _context.Get()) context->Select(this);
}

void SelectionItem::VisitFields(platform::FieldVisitor& v) {
    v.Field("Selected", Selected);
    v.Field("Deselected", Deselected);
}

}  // namespace ui

SQUAD_REGISTER_COMPONENT(ui::SelectionContext);
SQUAD_REGISTER_COMPONENT(ui::SelectionItem);
SQUAD_REGISTER_OPERATION(ui::SelectionItem, "Select", &ui::SelectionItem::Select);

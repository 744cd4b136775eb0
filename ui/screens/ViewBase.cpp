/*
 * Forwards Enable and Disable to the root provider, leaving it to decide whether a change is
 * needed; a view with no provider ignores both calls.
 */
#include "ui/screens/ViewBase.h"

#include "platform/reflect/FieldVisitor.h"
#include "platform/reflect/Operations.h"
#include "platform/reflect/TypeRegistry.h"

namespace ui {

void ViewBase::Enable() {
    if (Root) Root->TryShow();
}

void ViewBase::Disable() {
    if (Root) Root->TryHide();
}

void ViewBase::VisitFields(platform::FieldVisitor& v) { v.Field("Root", Root); }

}  // namespace ui

SQUAD_REGISTER_COMPONENT(ui::ViewBase);
SQUAD_REGISTER_OPERATION(ui::ViewBase, "Enable", &ui::ViewBase::Enable);
SQUAD_REGISTER_OPERATION(ui::ViewBase, "Disable", &ui::ViewBase::Disable);

/*
 * Passes show and hide requests to the panel's root provider. TabGroup hides every other panel on
 * a tab change, including ones already hidden, so the calls must tolerate repeats.
 */
#include "ui/tabs/TabGroupElement.h"

#include "platform/reflect/FieldVisitor.h"
#include "platform/reflect/Operations.h"
#include "platform/reflect/TypeRegistry.h"

namespace ui {

void TabGroupElement::Show() {
    if (_root) _root->TryShow();
}

void TabGroupElement::Hide() {
    if (_root) _root->TryHide();
}

void TabGroupElement::VisitFields(platform::FieldVisitor& v) { v.Field("_root", _root); }

}  // namespace ui

SQUAD_REGISTER_COMPONENT(ui::TabGroupElement);
SQUAD_REGISTER_OPERATION(ui::TabGroupElement, "Show", &ui::TabGroupElement::Show);
SQUAD_REGISTER_OPERATION(ui::TabGroupElement, "Hide", &ui::TabGroupElement::Hide);

/*
 * Writes the bare number to its label without PrepareValue, so the inherited affixes are visited
 * as fields but not shown; without a label nothing happens.
 */
#include "ui/counters/DirectCounterView.h"

#include <string>

#include "platform/reflect/FieldVisitor.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/ui/Graphic.h"

namespace ui {

void DirectCounterView::UpdateValue(int value) {
    if (platform::Text* text = _target.Get()) text->text = std::to_string(value);
}

void DirectCounterView::VisitFields(platform::FieldVisitor& v) {
    CounterViewBase::VisitFields(v);
    v.Field("_target", _target);
}

}  // namespace ui

SQUAD_REGISTER_COMPONENT(ui::DirectCounterView);

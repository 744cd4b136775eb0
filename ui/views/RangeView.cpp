/*
 * Shows a current and limit pair through a subclass hook, then raises the events, so listeners
 * find the display already updated. The events are raised even when the text component is missing.
 */
#include "ui/views/RangeView.h"

#include <string>

#include "platform/reflect/FieldVisitor.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/ui/Graphic.h"

namespace ui {

void RangeView::RangeViewEvents::VisitFields(platform::FieldVisitor& v) {
    v.Field("_onValueChanged", _onValueChanged);
    v.Field("_onLimitReached", _onLimitReached);
}

void RangeView::SetValues(int current, int limit) {
    SetValuesInternal(current, limit);
    _events._onValueChanged.Invoke();
    // Checked on each call, not only on crossing: 5 of 5 and then 6 of 5 raise it twice, and 0 of
    // 0 raises it too.
    if (current >= limit) _events._onLimitReached.Invoke();
}

void RangeView::VisitFields(platform::FieldVisitor& v) {
    ViewBase::VisitFields(v);
    v.Field("_events", _events);
}

void RangeTextView::SetValuesInternal(int current, int limit) {
    if (platform::Text* text = _textComponent.Get())
        text->text = std::to_string(current) + _separator + std::to_string(limit);
}

void RangeTextView::VisitFields(platform::FieldVisitor& v) {
    RangeView::VisitFields(v);
    v.Field("_textComponent", _textComponent);
    v.Field("_separator", _separator);
}

}  // namespace ui

SQUAD_REGISTER_COMPONENT(ui::RangeTextView);

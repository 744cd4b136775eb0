/*
 * Formats the value that FloatView has already clamped to between 0 and 1, so the plain text never
 * exceeds 1 and the percentage never exceeds 100.
 */
#include "ui/views/TextFloatViews.h"

#include "persistence/NumberText.h"
#include "platform/reflect/FieldVisitor.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/ui/Graphic.h"

namespace ui {

void PercentageView::InternalSetValue(float value) {
    // For example, 0.125 becomes 12.5 and shows as "12.5%".
    if (platform::Text* text = _textComponent.Get()) text->text = persistence::FormatFloat(value * 100) + _postfix;
}

void PercentageView::Reset() { _textComponent = GetComponentInChildren<platform::Text>(true); }

void PercentageView::VisitFields(platform::FieldVisitor& v) {
    FloatView::VisitFields(v);
    v.Field("_textComponent", _textComponent);
    v.Field("_postfix", _postfix);
}

void FloatTextView::InternalSetValue(float value) {
    if (platform::Text* text = _textComponent.Get()) text->text = persistence::FormatFloat(value);
}

void FloatTextView::VisitFields(platform::FieldVisitor& v) {
    FloatView::VisitFields(v);
    v.Field("_textComponent", _textComponent);
}

}  // namespace ui

SQUAD_REGISTER_COMPONENT(ui::PercentageView);
SQUAD_REGISTER_COMPONENT(ui::FloatTextView);

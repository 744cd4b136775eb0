/*
 * Runs each value through normalise, show and report, which subclasses override separately.
 * Showing and reporting get the same normalised value, though the editor-wired event carries no
 * number.
 */
#include "ui/views/FloatView.h"

#include "platform/math/Mathf.h"
#include "platform/reflect/FieldVisitor.h"

namespace ui {

void FloatView::FloatViewEvents::VisitFields(platform::FieldVisitor& v) { v.Field("_onValueChanged", _onValueChanged); }

void FloatView::SetValue(float value) {
    float normalized = NormalizeValue(value);
    InternalSetValue(normalized);
    OnValueChanged(normalized);
}

void FloatView::Clear() { SetValue(0); }

float FloatView::NormalizeValue(float value) { return platform::mathf::Clamp01(value); }

void FloatView::OnValueChanged(float) { Events._onValueChanged.Invoke(); }

void FloatView::VisitFields(platform::FieldVisitor& v) {
    ViewBase::VisitFields(v);
    v.Field("Events", Events);
}

float DirectionalFloatView::NormalizeValue(float value) {
    // Inverts before clamping: with the flag set, 0.25 becomes 0.75, and 1.5 becomes -0.5 and then
    // 0.
    return platform::mathf::Clamp01(_invertDirection ? 1 - value : value);
}

void DirectionalFloatView::VisitFields(platform::FieldVisitor& v) {
    FloatView::VisitFields(v);
    v.Field("_invertDirection", _invertDirection);
}

}  // namespace ui

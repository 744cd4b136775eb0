/*
 * Copies the normalised, possibly inverted value to the slider; with no slider assigned nothing is
 * shown, but the change event is still raised.
 */
#include "ui/views/SliderView.h"

#include "platform/reflect/FieldVisitor.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/ui/Selectable.h"

namespace ui {

void SliderView::InternalSetValue(float value) {
    if (platform::Slider* slider = _slider.Get()) slider->SetValue(value);
}

void SliderView::Reset() { _slider = GetComponentInChildren<platform::Slider>(true); }

void SliderView::VisitFields(platform::FieldVisitor& v) {
    DirectionalFloatView::VisitFields(v);
    v.Field("_slider", _slider);
}

}  // namespace ui

SQUAD_REGISTER_COMPONENT(ui::SliderView);

/*
 * Implements the pointer widgets' clicks and value changes. Clicks pass through IsInteractable
 * first, whereas the setters work regardless of it, so code can change a widget the user cannot.
 * Setters settle the final value, return early if nothing changes, store it and then notify, so
 * listeners read the new state.
 */
#include <cmath>

#include "platform/math/Mathf.h"
#include "platform/reflect/FieldVisitor.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Selectable.h"

namespace platform {

bool Selectable::IsInteractable() const {
    // The group walk comes last, so it is skipped when the widget's own flag or state already says
    // no.
    return interactable && IsActiveAndEnabled() && CanvasGroup::EffectiveInteractable(Node());
}

void Selectable::VisitFields(FieldVisitor& v) { v.Field("interactable", interactable); }

bool Button::Click() {
    if (!IsInteractable()) return false;
    onClick.Invoke();
    return true;
}

void Button::VisitFields(FieldVisitor& v) {
    Selectable::VisitFields(v);
    v.Field("onClick", onClick);
}

void Toggle::SetIsOn(bool value, bool notify) {
    if (isOn == value) return;
    // Stored before the listeners run, so one that sets the same value again returns at the check
    // above instead of looping.
    isOn = value;
    if (!notify) return;
    onValueChanged.Invoke(isOn);
    onValueChangedEntries.Invoke();
}

bool Toggle::Click() {
    if (!IsInteractable()) return false;
    SetIsOn(!isOn);
    return true;
}

void Toggle::VisitFields(FieldVisitor& v) {
    Selectable::VisitFields(v);
    v.Field("isOn", isOn);
    // The key names the editor-wired entries; listeners added in code are not visited.
    v.Field("onValueChanged", onValueChangedEntries);
}

void Slider::SetValue(float v, bool notify) {
    // Sorting the bounds lets a slider with minValue above maxValue still clamp properly.
    float lo = std::fmin(minValue, maxValue), hi = std::fmax(minValue, maxValue);
    float next = mathf::Clamp(v, lo, hi);
    if (wholeNumbers) next = std::round(next);
    // Compared after clamping and rounding: on a whole-number slider from 0 to 10 standing at 3,
    // setting 3.4 gives 3 again and notifies nobody.
    if (next == value) return;
    value = next;
    if (notify) onValueChanged.Invoke(value);
}

float Slider::NormalizedValue() const { return mathf::InverseLerp(minValue, maxValue, value); }

void Slider::VisitFields(FieldVisitor& v) {
    Selectable::VisitFields(v);
    v.Field("minValue", minValue);
    v.Field("maxValue", maxValue);
    v.Field("wholeNumbers", wholeNumbers);
    v.Field("value", value);
}

void Scrollbar::SetValue(float v, bool notify) {
    float next = mathf::Clamp01(v);
    // Snaps to evenly spaced stops, both ends included. With 5 steps, 0.6 becomes 2.4, rounds to 2
    // and gives 0.5. Requiring more than one step also avoids dividing by zero.
    if (numberOfSteps > 1) next = std::round(next * float(numberOfSteps - 1)) / float(numberOfSteps - 1);
    if (next == value) return;
    value = next;
    if (notify) onValueChanged.Invoke(value);
}

void Scrollbar::VisitFields(FieldVisitor& v) {
    Selectable::VisitFields(v);
    v.Field("value", value);
    v.Field("size", size);
    v.Field("numberOfSteps", numberOfSteps);
}

SQUAD_REGISTER_COMPONENT(Button);
SQUAD_REGISTER_COMPONENT(Toggle);
SQUAD_REGISTER_COMPONENT(Slider);
SQUAD_REGISTER_COMPONENT(Scrollbar);

}  // namespace platform

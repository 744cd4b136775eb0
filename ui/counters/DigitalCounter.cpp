/*
 * Moves a shown number towards a target over several frames and formats it for a label.
 * UpdateValue stores the target and starts CountToTarget, which passes every intermediate value to
 * Show. The routine and the two setters share `_currentValue` and `_targetValue`.
 */
#include "ui/counters/DigitalCounter.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "platform/reflect/FieldVisitor.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/ui/Graphic.h"

namespace ui {

void DigitalCounter::UpdateValue(int price) {
    _targetValue = price;
    StartRoutine(CountToTarget());
}

// Making both values equal also ends a running count: when it resumes it finds no distance left,
// shows the value and returns.
void DigitalCounter::UpdateValueInstantly(int price) {
    _currentValue = _targetValue = price;
    Show(price);
}

platform::Routine DigitalCounter::CountToTarget() {
    while (true) {
        int step = std::abs(_step);
        // The last step is shortened to land on the target: from 95 to 100 by 3 the values are 98,
        // then 100, as the remaining 2 is within one step. The target is read anew each frame, so
        // a changed one redirects a running count.
        if (_currentValue < _targetValue) _currentValue = _targetValue - _currentValue <= step ? _targetValue : _currentValue + step;
        else if (_currentValue > _targetValue) _currentValue = _currentValue - _targetValue <= step ? _targetValue : _currentValue - step;
        Show(_currentValue);
        if (_currentValue == _targetValue) co_return;
        co_await platform::Wait::NextFrame();
    }
}

std::string DigitalCounter::FormatValue(int value) const {
    // Digit places are the '0' characters of the format; other characters are not placeholders.
    size_t places = static_cast<size_t>(std::count(_format.begin(), _format.end(), '0'));
    // Widened first because the magnitude of the smallest int does not fit in an int.
    long long magnitude = std::llabs(static_cast<long long>(value));
    std::string digits = std::to_string(magnitude);
    if (digits.size() < places) digits.insert(0, places - digits.size(), '0');
    std::string text = (value < 0 ? "-" : "") + digits;
    if (_trimZeros) text.erase(0, text.find_first_not_of('0') == std::string::npos ? text.size() : text.find_first_not_of('0'));
    return text;
}

void DigitalCounter::Show(int value) {
    if (platform::Text* text = _target.Get()) text->text = Prefix + FormatValue(value) + Postfix;
}

void DigitalCounter::Reset() { _target = GetComponentInChildren<platform::Text>(true); }

void DigitalCounter::VisitFields(platform::FieldVisitor& v) {
    CounterViewBase::VisitFields(v);
    v.Field("_target", _target);
    v.Field("_format", _format);
    v.Field("_step", _step);
    v.Field("_trimZeros", _trimZeros);
}

}  // namespace ui

SQUAD_REGISTER_COMPONENT(ui::DigitalCounter);

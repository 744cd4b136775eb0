#pragma once
// A counter that counts towards a new value by `_step` per frame. UpdateValue starts a routine
// that, once per frame starting at once, moves the shown value towards the target (never past
// it) and ends when it gets there; a second call while one runs starts a second routine, so the
// counter then moves two steps per frame.
//
// A shown value is formatted with `_format` (each '0' a digit place: "000000" gives at least six
// digits with leading zeros), stripped of leading '0' characters when `_trimZeros` (0 then shows
// as nothing between prefix and suffix), and put between Prefix and Postfix.
#include <string>

#include "platform/core/Object.h"
#include "ui/counters/CounterViewBase.h"

namespace platform {
class Text;
}

namespace ui {

class DigitalCounter : public CounterViewBase {
public:
    platform::Ref<platform::Text> _target;
    std::string _format = "000000";
    int _step = 1;
    bool _trimZeros = false;

    void UpdateValue(int price) override;
    // Shows `price` at once and stops counting towards an older target.
    void UpdateValueInstantly(int price);
    // The text shown for `value`.
    std::string FormatValue(int value) const;
    // Takes the first text label among the node and its children (the editor's set-up).
    void Reset();

    int CurrentValue() const { return _currentValue; }
    int TargetValue() const { return _targetValue; }

    void VisitFields(platform::FieldVisitor& v) override;

private:
    platform::Routine CountToTarget();
    void Show(int value);

    int _currentValue = 0;
    int _targetValue = 0;
};

}  // namespace ui

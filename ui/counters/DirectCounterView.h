#pragma once
// A counter that shows the value at once, as plain decimal text (without prefix or suffix).
#include "platform/core/Object.h"
#include "ui/counters/CounterViewBase.h"

namespace platform {
class Text;
}

namespace ui {

class DirectCounterView : public CounterViewBase {
public:
    platform::Ref<platform::Text> _target;

    void UpdateValue(int value) override;
    void VisitFields(platform::FieldVisitor& v) override;
};

}  // namespace ui

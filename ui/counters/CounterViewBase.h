#pragma once
// Number counters of the screens: show a value between a prefix and a suffix. The kinds show it
// at once (DirectCounterView), count towards it step by step (DigitalCounter) or spawn a
// short-lived floating text per value (FallingCounter). Currency presenters drive them through
// UpdateValue.
#include <string>

#include "platform/core/Component.h"

namespace ui {

class CounterViewBase : public platform::Component {
public:
    std::string Prefix;
    std::string Postfix;

    virtual void UpdateValue(int value) = 0;
    // Prefix + the value in decimal + Postfix.
    std::string PrepareValue(int value) const;

    void VisitFields(platform::FieldVisitor& v) override;
};

}  // namespace ui

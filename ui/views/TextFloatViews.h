#pragma once
// Float views that show the value as text: a percentage (value x 100 followed by the postfix,
// "50%") or the plain number. Numbers are written in their shortest form with a decimal point,
// whatever the locale ("50", "12.5").
#include <string>

#include "platform/core/Object.h"
#include "ui/views/FloatView.h"

namespace platform {
class Text;
}

namespace ui {

class PercentageView : public FloatView {
public:
    platform::Ref<platform::Text> _textComponent;
    std::string _postfix = "%";

    // Takes the first text label on the node and below (the editor's reset).
    void Reset();
    void VisitFields(platform::FieldVisitor& v) override;

protected:
    void InternalSetValue(float value) override;
};

class FloatTextView : public FloatView {
public:
    platform::Ref<platform::Text> _textComponent;

    void VisitFields(platform::FieldVisitor& v) override;

protected:
    void InternalSetValue(float value) override;
};

}  // namespace ui

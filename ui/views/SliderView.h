#pragma once
// A float view that shows the value on a slider widget.
#include "platform/core/Object.h"
#include "ui/views/FloatView.h"

namespace platform {
class Slider;
}

namespace ui {

class SliderView : public DirectionalFloatView {
public:
    platform::Ref<platform::Slider> _slider;

    // Takes the first slider on the node and below (the editor's reset).
    void Reset();
    void VisitFields(platform::FieldVisitor& v) override;

protected:
    void InternalSetValue(float value) override;
};

}  // namespace ui

#pragma once
// Views of a current-of-limit pair. SetValues shows the pair, invokes _onValueChanged and then,
// when current >= limit, _onLimitReached. RangeTextView shows current, separator and limit
// ("3/5").
#include <string>

#include "platform/core/Object.h"
#include "platform/reflect/CallbackList.h"
#include "ui/screens/ViewBase.h"

namespace platform {
class Text;
}

namespace ui {

class RangeView : public ViewBase {
public:
    struct RangeViewEvents {
        platform::CallbackList _onValueChanged;
        platform::CallbackList _onLimitReached;
        void VisitFields(platform::FieldVisitor& v);
    };

    RangeViewEvents _events;

    void SetValues(int current, int limit);
    void VisitFields(platform::FieldVisitor& v) override;

protected:
    virtual void SetValuesInternal(int current, int limit) = 0;
};

class RangeTextView : public RangeView {
public:
    platform::Ref<platform::Text> _textComponent;
    std::string _separator = "/";

    void VisitFields(platform::FieldVisitor& v) override;

protected:
    void SetValuesInternal(int current, int limit) override;
};

}  // namespace ui

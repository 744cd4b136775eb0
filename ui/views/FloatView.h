#pragma once
// Views of a fraction between 0 and 1. Game code hands a view a value; SetValue normalises it
// (NormalizeValue), shows it (InternalSetValue) and reports it (OnValueChanged, by default the
// editor-wired Events._onValueChanged). Being views, they also show and hide through their root
// provider (ViewBase::Enable / Disable).
#include "platform/reflect/CallbackList.h"
#include "ui/screens/ViewBase.h"

namespace ui {

class FloatView : public ViewBase {
public:
    struct FloatViewEvents {
        platform::CallbackList _onValueChanged;
        void VisitFields(platform::FieldVisitor& v);
    };

    FloatViewEvents Events;

    virtual void SetValue(float value);
    // SetValue(0).
    virtual void Clear();

    void VisitFields(platform::FieldVisitor& v) override;

protected:
    // Clamps to [0, 1].
    virtual float NormalizeValue(float value);
    virtual void InternalSetValue(float value) = 0;
    virtual void OnValueChanged(float value);
};

// A float view that can show its value the other way round (1 - value).
class DirectionalFloatView : public FloatView {
public:
    bool _invertDirection = false;

    void ChangeDirection() { _invertDirection = !_invertDirection; }

    void VisitFields(platform::FieldVisitor& v) override;

protected:
    float NormalizeValue(float value) override;
};

}  // namespace ui

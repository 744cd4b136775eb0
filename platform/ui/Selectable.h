#pragma once
// Widgets that take pointer input. Each respects its own `interactable` flag and the canvas
// groups above it. Tests drive them directly (Click, SetIsOn, SetValue) without a window; the
// window runtime routes the pointer to them through UiInput.
#include <functional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/reflect/CallbackList.h"

namespace platform {

class Selectable : public Component {
public:
    bool interactable = true;
    // Own flag, the canvas groups above and an active, enabled component.
    bool IsInteractable() const;
    void VisitFields(FieldVisitor& v) override;
};

class Button : public Selectable {
public:
    CallbackList onClick;  // editor-wired entries first, then listeners added in code
    // A click: invokes onClick when the button is interactable. Returns whether it did.
    bool Click();
    void VisitFields(FieldVisitor& v) override;
};

// A value change notification with the new value; listeners are added in code.
template <class T>
class ValueChanged {
public:
    void AddListener(std::function<void(T)> listener) { listeners_.push_back(std::move(listener)); }
    void RemoveAllListeners() { listeners_.clear(); }
    void Invoke(T value) {
        auto copy = listeners_;  // listeners may add or remove listeners
        for (auto& l : copy) l(value);
    }
    size_t ListenerCount() const { return listeners_.size(); }

private:
    std::vector<std::function<void(T)>> listeners_;
};

class Toggle : public Selectable {
public:
    bool isOn = true;
    CallbackList onValueChangedEntries;  // editor-wired; invoked after the code listeners
    ValueChanged<bool> onValueChanged;

    // Sets the state; notifies when it changed and `notify` is set.
    void SetIsOn(bool value, bool notify = true);
    // A click flips the state when interactable.
    bool Click();
    void VisitFields(FieldVisitor& v) override;
};

class Slider : public Selectable {
public:
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    float value = 0;
    ValueChanged<float> onValueChanged;

    void SetValue(float v, bool notify = true);  // clamped (and rounded for whole numbers)
    float NormalizedValue() const;
    void VisitFields(FieldVisitor& v) override;
};

class Scrollbar : public Selectable {
public:
    float value = 0;          // 0..1
    float size = 0.2f;        // handle size, 0..1
    int numberOfSteps = 0;    // 0: continuous
    ValueChanged<float> onValueChanged;

    void SetValue(float v, bool notify = true);
    void VisitFields(FieldVisitor& v) override;
};

}  // namespace platform

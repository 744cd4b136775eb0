#pragma once
// The concrete general-purpose event assets. BoolEvent and IntEvent carry a per-asset value
// (`_value`, set in content) that their argument-less Invoke hands to the listeners.
#include "framework/channels/GameEventBase.h"
#include "framework/channels/Void.h"

namespace framework {

class VoidEvent : public GameEventBase<Void> {
public:
    using GameEventBase<Void>::Invoke;
    void Invoke() { GameEventBase<Void>::Invoke(Void{}); }
};

class BoolEvent : public GameEventBase<bool> {
public:
    using GameEventBase<bool>::Invoke;
    void Invoke() { GameEventBase<bool>::Invoke(_value); }
    void VisitFields(platform::FieldVisitor& v) override;

    bool _value = false;
};

class IntEvent : public GameEventBase<int> {
public:
    using GameEventBase<int>::Invoke;
    void Invoke() { GameEventBase<int>::Invoke(_value); }
    void VisitFields(platform::FieldVisitor& v) override;

    int _value = 0;
};

}  // namespace framework

#pragma once
// A counting condition kept in the store: Process() adds one, Clear() stores 0, IsMet() holds once
// the counter reaches RequiredCount - 1 (greater than RequiredCount - 2: 4 with the default 5).
// The counter is text under `_prefsKey` ("0" when absent), parsed as a number with a full stop
// as decimal point; text that is not a number reads as 0. Nothing in the system calls it: a
// building block for game code.
#include <cstdint>
#include <string>

namespace platform {
class FieldVisitor;
}

namespace meta::conditions {

class IUnlockCondition {
public:
    virtual ~IUnlockCondition() = default;
    virtual bool IsMet() = 0;
    virtual void Process() = 0;
    virtual void Clear() = 0;
};

class SavedCounterCondition : public IUnlockCondition {
public:
    std::string _prefsKey;
    int32_t RequiredCount = 5;

    double Counter() const;
    void Counter(double value);

    bool IsMet() override { return Counter() > RequiredCount - 2; }
    void Process() override { Counter(Counter() + 1); }
    void Clear() override { Counter(0); }
    void VisitFields(platform::FieldVisitor& v);
};

}  // namespace meta::conditions

#pragma once
// Conditions a physical trigger checks for the other collider of a contact. Plain serialisable
// objects chosen per trigger in content: {"$type": "ColliderTagCondition", "_targetTag": "PlayerUnit"}.
#include <memory>
#include <string>

namespace platform {
class Collider;
class FieldVisitor;
}  // namespace platform

namespace framework {

class ICondition {
public:
    virtual ~ICondition() = default;
};

template <class T>
class GenericCondition : public ICondition {
public:
    virtual bool IsMet(T data) = 0;
};

class PhysicalCondition : public GenericCondition<platform::Collider&> {
public:
    virtual void VisitFields(platform::FieldVisitor&) {}
};

// The other collider's node carries _targetTag.
class ColliderTagCondition final : public PhysicalCondition {
public:
    bool IsMet(platform::Collider& other) override;
    void VisitFields(platform::FieldVisitor& v) override;

    std::string _targetTag;
};

// Answers as its inner condition (false without one); the first success clears _isFirstTime,
// which changes no answer.
class NotFirstTimeCondition final : public PhysicalCondition {
public:
    bool IsMet(platform::Collider& other) override;
    void VisitFields(platform::FieldVisitor& v) override;
    bool IsFirstTime() const { return _isFirstTime; }

    std::unique_ptr<PhysicalCondition> _condition;

private:
    bool _isFirstTime = true;
};

}  // namespace framework

#pragma once
// What happens when a product is obtained. Rewards are small polymorphic records picked per
// product in content with "$type" ("CurrencyReward", "CustomEventReward", "IntEventReward",
// "VoidEventReward", "ChestReward").
namespace platform {
class FieldVisitor;
}

namespace meta {

class IReward {
public:
    virtual ~IReward() = default;
    virtual void TakeReward() = 0;
    virtual void VisitFields(platform::FieldVisitor&) {}
};

}  // namespace meta

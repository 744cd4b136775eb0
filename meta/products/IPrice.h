#pragma once
// What must be given or achieved to obtain a product. Prices are small polymorphic records picked
// per product in content with "$type" ("Free", "CurrencyPrice", "GameProgressionPrice",
// "MultiplePrice"):
//     "_price": { "$type": "CurrencyPrice", "Currency": "Meta/Currencies/Coins", "Count": 150 }
namespace platform {
class FieldVisitor;
}

namespace meta {

class IPrice {
public:
    virtual ~IPrice() = default;
    // Whether the price can be paid now.
    virtual bool IsCanBuy() = 0;
    // Pays the price. Does not check IsCanBuy itself: callers check first (or use TryBuy).
    virtual void Buy() = 0;
    virtual void VisitFields(platform::FieldVisitor&) {}
};

}  // namespace meta

#pragma once
// Something the player can obtain: a price and a reward.
#include "meta/products/IPrice.h"
#include "meta/products/IReward.h"

namespace meta {

class IProduct {
public:
    virtual ~IProduct() = default;
    virtual IReward* Reward() const = 0;  // may be null: nothing is granted
    virtual IPrice* Price() const = 0;
    virtual bool CanBuy() = 0;
    // Pays and grants when the price can be paid; whether the purchase happened.
    virtual bool TryBuy() = 0;
};

}  // namespace meta

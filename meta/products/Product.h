#pragma once
// Products: a price and a reward, bought in one step.
//
// TryBuy: when the price cannot be paid, nothing changes and the result is false; otherwise the
// price is paid first, then the reward (if any) is taken, so a reward that reads the same
// currency sees the reduced balance. Both are saved in one commit (persistence::SaveScope).
//
// ProductBase requires a price (the Free price stands for "no price"): a new Product starts with
// Free and no reward. In content:
//     "Product": { "_price": { "$type": "CurrencyPrice", ... }, "_reward": { "$type": "ChestReward", ... } }
#include <memory>

#include "meta/products/IProduct.h"
#include "meta/products/Prices.h"
#include "meta/products/Rewards.h"
#include "persistence/SaveScope.h"
#include "platform/reflect/FieldVisitor.h"

namespace meta {

template <class T, class T1>
class ProductBase : public IProduct {
public:
    std::unique_ptr<T> _reward;
    std::unique_ptr<T1> _price;

    IReward* Reward() const override { return _reward.get(); }
    IPrice* Price() const override { return _price.get(); }

    bool CanBuy() override { return Price() && Price()->IsCanBuy(); }
    bool TryBuy() override {
        if (!CanBuy()) return false;
        persistence::SaveScope purchase;  // the payment and the reward are saved together
        Price()->Buy();
        if (Reward()) Reward()->TakeReward();
        return true;
    }

    void VisitFields(platform::FieldVisitor& v) {
        v.Field("_reward", _reward);
        v.Field("_price", _price);
    }
};

class Product : public ProductBase<IReward, IPrice> {
public:
    Product() { _price = std::make_unique<Free>(); }
};

using UpgradableProduct = ProductBase<UpgradeReward, IPrice>;

}  // namespace meta

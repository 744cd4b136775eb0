#pragma once
// The price kinds.
//   Free                   always payable, costs nothing
//   CurrencyPrice          Count of Currency; payable when the balance is at least Count. Paying
//                          subtracts even from a short balance (the currency clamps at 0)
//   GameProgressionPrice   payable after `_requiresVictories` won levels (PlayerStats::WinsCount);
//                          paying consumes nothing
//   MultiplePrice          every price of `_prices` at once: payable when all are (an empty list
//                          always is; the check stops at the first that is not), paid in list order
#include <cstdint>
#include <memory>
#include <vector>

#include "meta/assets/AssetHandle.h"
#include "meta/currency/Currency.h"
#include "meta/products/IPrice.h"

namespace meta {

class Free : public IPrice {
public:
    bool IsCanBuy() override { return true; }
    void Buy() override {}
};

class CurrencyPrice : public IPrice {
public:
    AssetHandle<meta::Currency> Currency;
    int32_t Count = 0;

    bool IsCanBuy() override;
    void Buy() override;
    void VisitFields(platform::FieldVisitor& v) override;
};

class GameProgressionPrice : public IPrice {
public:
    int32_t _requiresVictories = 4;

    bool IsCanBuy() override;
    void Buy() override {}
    void VisitFields(platform::FieldVisitor& v) override;
};

class MultiplePrice : public IPrice {
public:
    std::vector<std::unique_ptr<IPrice>> _prices;

    bool IsCanBuy() override;
    void Buy() override;
    void VisitFields(platform::FieldVisitor& v) override;
};

}  // namespace meta

/*
 * Decides whether each kind of price can be paid and takes the payment. The kinds are registered
 * under IPrice so that content can pick one by name, and MultiplePrice forwards both calls to its
 * entries, which may be of any registered kind.
 */
#include "meta/products/Prices.h"

#include "flow/stats/PlayerStats.h"
#include "platform/reflect/FieldVisitor.h"
#include "platform/reflect/TypeRegistry.h"

namespace meta {

bool CurrencyPrice::IsCanBuy() {
    auto currency = Currency.Get();
    // A missing currency makes the price unpayable, and a balance equal to Count is enough.
    return currency && currency->Count() >= Count;
}

void CurrencyPrice::Buy() {
    // Goes through the currency's virtual setter, so its own limits apply and CountChanged is
    // raised.
    if (auto currency = Currency.Get()) currency->Count(currency->Count() - Count);
}

void CurrencyPrice::VisitFields(platform::FieldVisitor& v) {
    v.Field("Currency", Currency.Path());
    v.Field("Count", Count);
}

bool GameProgressionPrice::IsCanBuy() {
    // With 4 required, 3 wins fail (3 > 3) and 4 pass (4 > 3).
    return flow::PlayerStats::WinsCount() > static_cast<double>(_requiresVictories) - 1.0;
}

void GameProgressionPrice::VisitFields(platform::FieldVisitor& v) { v.Field("_requiresVictories", _requiresVictories); }

bool MultiplePrice::IsCanBuy() {
    // An empty entry is skipped here and in Buy, so it counts as free.
    for (auto& price : _prices)
        if (price && !price->IsCanBuy()) return false;
    return true;
}

void MultiplePrice::Buy() {
    for (auto& price : _prices)
        if (price) price->Buy();
}

void MultiplePrice::VisitFields(platform::FieldVisitor& v) { v.Field("_prices", _prices); }

}  // namespace meta

SQUAD_REGISTER_POLYMORPHIC(meta::IPrice, meta::Free);
SQUAD_REGISTER_POLYMORPHIC(meta::IPrice, meta::CurrencyPrice);
SQUAD_REGISTER_POLYMORPHIC(meta::IPrice, meta::GameProgressionPrice);
SQUAD_REGISTER_POLYMORPHIC(meta::IPrice, meta::MultiplePrice);

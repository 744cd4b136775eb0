#pragma once
// The designers' catalogue of the currencies the game uses ("Configs/CurrencyConfig.json":
// {"UsedInGame": ["Currencies/Coins", …]}). Nothing at run time reads the list.
#include <vector>

#include "framework/config/ObjectConfig.h"
#include "meta/currency/Currency.h"
#include "platform/reflect/AssetRef.h"

namespace meta {

class CurrencyConfig final : public framework::ObjectConfig<CurrencyConfig> {
public:
    std::vector<platform::AssetRef<Currency>> UsedInGame;

    void VisitFields(platform::FieldVisitor& v) override;
};

}  // namespace meta

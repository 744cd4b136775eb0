#pragma once
// Feeds currencies into the variable tracker: each listed currency is reported under KeyPrefix +
// its custom name (isUseCustomName) or its asset's name, once when the component first starts
// and after every change of its count while the component is enabled (the current Count is
// reported; the change amount is not used).
#include <string>
#include <vector>

#include "framework/events/DisposeContainer.h"
#include "meta/assets/AssetHandle.h"
#include "meta/currency/Currency.h"
#include "platform/core/Component.h"

namespace meta {

class CurrencyTracker : public platform::Component {
public:
    struct Data {
        AssetHandle<meta::Currency> Currency;
        bool isUseCustomName = false;
        std::string name;

        // KeyPrefix + the name this entry is tracked under.
        std::string TrackedName(const std::string& keyPrefix) const;
        void VisitFields(platform::FieldVisitor& v);
    };

    std::string KeyPrefix;
    std::vector<Data> Currencies;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void VisitFields(platform::FieldVisitor& v) override;

private:
    void Report(const Data& entry) const;

    std::vector<framework::DisposeContainer> _events;  // one handler per currency
};

}  // namespace meta

/*
 * Passes currency counts to VariableTracker, first from Start and then from change handlers that
 * live between OnEnable and OnDisable. Both routes go through Report, which resolves the currency
 * and builds the key afresh each time.
 */
#include "meta/tracking/CurrencyTracker.h"

#include "meta/tracking/VariableTracker.h"
#include "platform/reflect/FieldVisitor.h"
#include "platform/reflect/TypeRegistry.h"

namespace meta {

std::string CurrencyTracker::Data::TrackedName(const std::string& keyPrefix) const {
    if (isUseCustomName) return keyPrefix + name;
    auto currency = Currency.Get();
    return keyPrefix + (currency ? currency->Name() : std::string());
}

void CurrencyTracker::Data::VisitFields(platform::FieldVisitor& v) {
    v.Field("Currency", Currency.Path());
    v.Field("isUseCustomName", isUseCustomName);
    v.Field("name", name);
}

void CurrencyTracker::Report(const Data& entry) const {
    auto currency = entry.Currency.Get();
    if (!currency) return;
    VariableTracker::UpdateValue(entry.TrackedName(KeyPrefix), currency->Count());
}

void CurrencyTracker::Start() {
    for (const Data& entry : Currencies) Report(entry);
}

void CurrencyTracker::OnEnable() {
    for (size_t i = 0; i < Currencies.size(); ++i) {
        auto currency = Currencies[i].Currency.Get();
        // Unset currencies get no handler, so positions in _events need not match those in
        // Currencies.
        if (!currency) continue;
        // The handler keeps an index into Currencies, so the list must not be shortened or
        // reordered while the component is enabled.
        _events.push_back(currency->CountChanged.Add([this, i](int) { Report(Currencies[i]); }));
    }
}

void CurrencyTracker::OnDisable() {
    for (auto& handler : _events) handler.Invoke();
    // Without the clear, the next disable would run these spent handlers again.
    _events.clear();
}

void CurrencyTracker::VisitFields(platform::FieldVisitor& v) {
    v.Field("KeyPrefix", KeyPrefix);
    v.Field("Currencies", Currencies);
}

}  // namespace meta

SQUAD_REGISTER_COMPONENT(meta::CurrencyTracker);

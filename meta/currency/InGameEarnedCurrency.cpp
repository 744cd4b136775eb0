/*
 * Sums the changes that the observed currency reports while the component is enabled. OnEnable
 * subscribes to the currency and to the end of the game, and OnDisable drops both subscriptions
 * but leaves the sum alone. FollowCurrency is the one place that subscribes to the currency, so
 * enabling and swapping the currency share the same path.
 */
#include "meta/currency/InGameEarnedCurrency.h"

#include "flow/events/GameStatesEM.h"
#include "framework/events/EventManager.h"
#include "platform/reflect/FieldVisitor.h"
#include "platform/reflect/TypeRegistry.h"

namespace meta {

void InGameEarnedCurrency::ObservedCurrency(std::shared_ptr<Currency> currency) {
    _observedCurrency.Set(std::move(currency));
    // While disabled only the handle changes; OnEnable subscribes to the new currency later.
    if (IsActiveAndEnabled()) FollowCurrency();
}

void InGameEarnedCurrency::FollowCurrency() {
    // Ends the previous subscription first, or the old currency's changes would still be added to
    // the sum.
    _countChanged.Invoke();
    _countChanged = {};
    if (auto currency = ObservedCurrency())
        _countChanged = currency->CountChanged.Add([this](int different) {
            // Added as unsigned numbers, so a sum past the 32-bit range wraps instead of being
            // undefined signed overflow.
            _count = static_cast<int32_t>(static_cast<uint32_t>(_count) + static_cast<uint32_t>(different));
        });
}

void InGameEarnedCurrency::OnEnable() {
    FollowCurrency();
    framework::EventManager::Add(flow::GameStatesEM::EndGame, framework::Action<>(this, &InGameEarnedCurrency::ResetEarned))
        .AddTo(_eventDisposal);
}

void InGameEarnedCurrency::OnDisable() {
    _countChanged.Invoke();
    _eventDisposal.Dispose();
}

void InGameEarnedCurrency::VisitFields(platform::FieldVisitor& v) { v.Field("ObservedCurrency", _observedCurrency.Path()); }

CurrencyReward InGameEarnedCurrency::GenerateReward() const {
    CurrencyReward reward;
    reward.Сurrency.Set(_observedCurrency.Get());
    reward.Count = _count;
    return reward;
}

}  // namespace meta

SQUAD_REGISTER_COMPONENT(meta::InGameEarnedCurrency);

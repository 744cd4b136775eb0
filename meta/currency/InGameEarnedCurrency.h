#pragma once
// Adds up what the player earned of one currency during a level: every change of the observed
// currency's count while this component is enabled (earnings add, spending subtracts). The sum
// starts at 0, returns to 0 on every GameStatesEM::EndGame event and is otherwise kept across
// disable and enable. A component of the game scene; the game flow turns the sum into the win
// popup's reward.
#include <cstdint>
#include <memory>

#include "framework/events/DisposeContainer.h"
#include "framework/events/EventDisposal.h"
#include "meta/assets/AssetHandle.h"
#include "meta/currency/Currency.h"
#include "meta/products/Rewards.h"
#include "platform/core/Component.h"

namespace meta {

class InGameEarnedCurrency : public platform::Component {
public:
    std::shared_ptr<Currency> ObservedCurrency() const { return _observedCurrency.Get(); }
    // While enabled, follows the new currency from now on (the sum is kept).
    void ObservedCurrency(std::shared_ptr<Currency> currency);

    // The sum of the changes since the last reset.
    int32_t EarnedCount() const { return _count; }
    void ResetEarned() { _count = 0; }
    // A new reward of the earned sum in the observed currency (the win popup's reward); the sum
    // is kept.
    CurrencyReward GenerateReward() const;

    void OnEnable() override;
    void OnDisable() override;
    void VisitFields(platform::FieldVisitor& v) override;

private:
    void FollowCurrency();

    AssetHandle<Currency> _observedCurrency;
    int32_t _count = 0;
    framework::DisposeContainer _countChanged;
    framework::EventDisposal _eventDisposal;
};

}  // namespace meta

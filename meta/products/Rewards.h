#pragma once
// The reward kinds.
//   CurrencyReward     adds Count to Сurrency (its notification carries +Count). The member's
//                      first letter is the Cyrillic capital Es (U+0421), and so is the content
//                      field's: "Сurrency"
//   CustomEventReward  raises the text-keyed event `_eventKey` (EventManager::Invoke)
//   IntEventReward     invokes the integer event asset `_event` with the asset's own value
//   VoidEventReward    invokes the argument-less event asset `_event`
//   ChestReward        takes every reward of `Rewards`, in list order
//   UpgradeReward      base of upgrade levels: taking it does nothing (its holder reads it)
// A reward whose currency or event is not set grants nothing.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/channels/AssetLink.h"
#include "framework/channels/GameEvents.h"
#include "meta/assets/AssetHandle.h"
#include "meta/currency/Currency.h"
#include "meta/products/IReward.h"

namespace meta {

class CurrencyReward : public IReward {
public:
    AssetHandle<meta::Currency> Сurrency;
    int32_t Count = 0;

    void TakeReward() override;
    void VisitFields(platform::FieldVisitor& v) override;
};

class CustomEventReward : public IReward {
public:
    std::string _eventKey;

    void TakeReward() override;
    void VisitFields(platform::FieldVisitor& v) override;
};

class IntEventReward : public IReward {
public:
    framework::AssetLink<framework::IntEvent> _event;

    void TakeReward() override;
    void VisitFields(platform::FieldVisitor& v) override;
};

class VoidEventReward : public IReward {
public:
    framework::AssetLink<framework::VoidEvent> _event;

    void TakeReward() override;
    void VisitFields(platform::FieldVisitor& v) override;
};

class ChestReward : public IReward {
public:
    std::vector<std::unique_ptr<IReward>> Rewards;

    void TakeReward() override;
    void VisitFields(platform::FieldVisitor& v) override;
};

class UpgradeReward : public IReward {
public:
    void TakeReward() override {}
};

}  // namespace meta

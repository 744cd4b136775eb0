#pragma once
// An upgrade step that pays currency when bought: the daily reward item's steps, one per day.
// Content: { "$type": "CurrencyUpgradeStep", "Сurrency": "Meta/Currencies/Coins", "Count": 20 }
// (the currency field's first letter is the Cyrillic capital Es, as in CurrencyReward).
#include "meta/products/Rewards.h"

namespace ui {

class CurrencyUpgradeStep : public meta::UpgradeReward {
public:
    meta::CurrencyReward Reward;

    void TakeReward() override { Reward.TakeReward(); }
    void VisitFields(platform::FieldVisitor& v) override { Reward.VisitFields(v); }
};

}  // namespace ui

#pragma once
// What a level pays when it is won: a currency reward on the level's root node. When the win
// popup opens, the reward is paid once (the currency's count rises) and the popup shows it.
#include "meta/products/Rewards.h"
#include "platform/core/Component.h"

namespace gameplay {

class LevelWinReward : public platform::Component {
public:
    meta::CurrencyReward _reward;

    // The reward of the current level; null when the level has none.
    static LevelWinReward* OfCurrentLevel();
    // Pays the reward the first time only; true when this call paid it.
    bool Pay();
    bool Paid() const { return _paid; }

    void VisitFields(platform::FieldVisitor& v) override;

private:
    bool _paid = false;
};

}  // namespace gameplay

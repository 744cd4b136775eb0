#pragma once
// What a level pays when it is won: a currency reward on the level's root node. When the win
// popup opens, the reward is paid once (the currency's count rises) and the popup shows it. The
// shop's income ladder ("Meta/Upgrades/Income", whose level value is a factor from 1 up) raises
// the count paid, rounded to whole coins.
#include "meta/products/Rewards.h"
#include "platform/core/Component.h"

namespace gameplay {

class LevelWinReward : public platform::Component {
public:
    meta::CurrencyReward _reward;

    // The reward of the current level; null when the level has none.
    static LevelWinReward* OfCurrentLevel();
    static constexpr const char* IncomePath = "Meta/Upgrades/Income";
    // The income ladder's current factor; 1 when it is missing or below 1.
    static float IncomeFactor();
    // The reward as paid now: `_reward` with its count raised by the income factor.
    meta::CurrencyReward Paying() const;
    // Pays the reward the first time only; true when this call paid it.
    bool Pay();
    bool Paid() const { return _paid; }

    void VisitFields(platform::FieldVisitor& v) override;

private:
    bool _paid = false;
};

}  // namespace gameplay

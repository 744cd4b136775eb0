/*
 * Computes and pays the currency reward of a won level. Paying scales the configured count by the
 * shop's income factor without changing `_reward`, and Pay hands that result out once. The factor
 * is read afresh on each call, so an amount shown after paying matches the amount paid as long as
 * the income upgrade has not changed in between.
 */
#include "gameplay/session/LevelWinReward.h"

#include <cmath>

#include "gameplay/session/Game.h"
#include "gameplay/session/Level.h"
#include "gameplay/session/World.h"
#include "meta/upgrades/InfinityUpgrades.h"
#include "platform/reflect/FieldVisitor.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/resources/Resources.h"

namespace gameplay {

LevelWinReward* LevelWinReward::OfCurrentLevel() {
    Game* game = Game::Instance();
    gameplay::World* world = game ? game->World() : nullptr;
    Level* level = world ? world->CurrentLevel() : nullptr;
    return level ? level->GetComponent<LevelWinReward>() : nullptr;
}

float LevelWinReward::IncomeFactor() {
    auto income = platform::Resources::Load<meta::InfinityUpgradesSO>(IncomePath);
    // An upgrade of another kind than LinearUpgrade yields null here and so counts as factor 1.
    auto* level = income ? dynamic_cast<meta::LinearUpgrade*>(income->CurrentUpgrade()) : nullptr;
    return level && level->Value > 1 ? level->Value : 1;
}

meta::CurrencyReward LevelWinReward::Paying() const {
    meta::CurrencyReward paying;
    paying.Сurrency = _reward.Сurrency;
    // Halves round away from zero: 25 at a factor of 1.5 is 37.5 and pays 38.
    paying.Count = static_cast<int32_t>(std::lround(static_cast<double>(_reward.Count) * IncomeFactor()));
    return paying;
}

bool LevelWinReward::Pay() {
    if (_paid) return false;
    // Marked before the payout, so a call made while the reward is being taken cannot pay again.
    _paid = true;
    Paying().TakeReward();
    return true;
}

void LevelWinReward::VisitFields(platform::FieldVisitor& v) { v.Field("_reward", _reward); }

SQUAD_REGISTER_COMPONENT(LevelWinReward);

}  // namespace gameplay

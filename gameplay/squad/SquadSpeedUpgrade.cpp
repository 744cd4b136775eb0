/*
 * Reads the squad's speed factor from the shop item's current upgrade and falls back to 1 wherever
 * that lookup fails.
 */
#include "gameplay/squad/SquadSpeedUpgrade.h"

#include "meta/shop/ShopItem.h"
#include "platform/reflect/FieldVisitor.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/resources/Resources.h"

namespace gameplay {

void SquadSpeedLevel::VisitFields(platform::FieldVisitor& v) { v.Field("SpeedFactor", SpeedFactor); }

float SquadSpeedUpgrade::Factor() {
    auto item = platform::Resources::Load<meta::ShopItem>(ItemPath);
    if (!item) return 1;
    auto* level = dynamic_cast<SquadSpeedLevel*>(item->CurrentUpgrade());
    // A stored factor of 0 or less also gives 1, so the result is above 0.
    return level && level->SpeedFactor > 0 ? level->SpeedFactor : 1;
}

}  // namespace gameplay

SQUAD_REGISTER_POLYMORPHIC(meta::UpgradeReward, gameplay::SquadSpeedLevel);

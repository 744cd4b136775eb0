/*
 * Hands the level's one number to a field visitor and registers the class as an UpgradeReward.
 */
#include "meta/upgrades/UpgradeExample.h"

#include "platform/reflect/FieldVisitor.h"
#include "platform/reflect/TypeRegistry.h"

namespace meta {

void UpgradeExample::VisitFields(platform::FieldVisitor& v) { v.Field("Damage", Damage); }

}  // namespace meta

SQUAD_REGISTER_POLYMORPHIC(meta::UpgradeReward, meta::UpgradeExample);

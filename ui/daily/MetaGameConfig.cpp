/*
 * Binds the config's JSON keys to its fields and registers the type, so each string here must
 * match the key written in the config file.
 */
#include "ui/daily/MetaGameConfig.h"

#include "platform/reflect/FieldVisitor.h"
#include "platform/reflect/TypeRegistry.h"

namespace ui {

void MetaGameConfig::VisitFields(platform::FieldVisitor& v) {
    v.Field("EnableMetaGame", EnableMetaGame);
    v.Field("_enableQuests", _enableQuests);
    v.Field("_enableStickyFactor", _enableStickyFactor);
    v.Field("_enableSkinsShop", _enableSkinsShop);
    v.Field("DelayBetweenNextRewardInSeconds", DelayBetweenNextRewardInSeconds);
    // Visited as a path, so the file holds text naming the item.
    v.Field("Rewards", Rewards.Path());
}

}  // namespace ui

SQUAD_REGISTER_TYPE(ui::MetaGameConfig);
SQUAD_CONFIG(ui::MetaGameConfig);

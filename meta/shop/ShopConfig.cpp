/*
 * Maps the catalogue's two lists to their content keys and registers the config.
 */
#include "meta/shop/ShopConfig.h"

#include "platform/reflect/FieldVisitor.h"

namespace meta {

void ShopConfig::VisitFields(platform::FieldVisitor& v) {
    v.Field("Items", Items);
    v.Field("EndlessUpgrades", EndlessUpgrades);
}

}  // namespace meta

SQUAD_CONFIG(meta::ShopConfig);

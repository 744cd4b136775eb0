/*
 * Exposes the currency list under its content key and registers the config type.
 */
#include "meta/currency/CurrencyConfig.h"

#include "platform/reflect/FieldVisitor.h"

namespace meta {

void CurrencyConfig::VisitFields(platform::FieldVisitor& v) { v.Field("UsedInGame", UsedInGame); }

}  // namespace meta

SQUAD_CONFIG(meta::CurrencyConfig);

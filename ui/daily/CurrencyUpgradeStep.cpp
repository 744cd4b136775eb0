/*
 * Registers the step as an upgrade reward that content can name.
 */
#include "ui/daily/CurrencyUpgradeStep.h"

#include "platform/reflect/TypeRegistry.h"

SQUAD_REGISTER_POLYMORPHIC(meta::UpgradeReward, ui::CurrencyUpgradeStep);

#pragma once
// The shop's catalogue ("Configs/ShopConfig.json"): the items the shop popup lists, in order,
// then the endless upgrade ladders it lists after them.
//     {"Items": ["Meta/Shop/SquadSpeed", …], "EndlessUpgrades": ["Meta/Upgrades/Income"]}
#include <vector>

#include "framework/config/ObjectConfig.h"
#include "meta/shop/ShopItem.h"
#include "meta/upgrades/InfinityUpgrades.h"
#include "platform/reflect/AssetRef.h"

namespace meta {

class ShopConfig final : public framework::ObjectConfig<ShopConfig> {
public:
    std::vector<platform::AssetRef<ShopItem>> Items;
    std::vector<platform::AssetRef<InfinityUpgradesSO>> EndlessUpgrades;

    void VisitFields(platform::FieldVisitor& v) override;
};

}  // namespace meta

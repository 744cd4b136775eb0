#pragma once
// The meta game switches and the daily reward's settings.
//
// Configs/MetaGameConfig.json:
//   { "EnableMetaGame": true, "DelayBetweenNextRewardInSeconds": 86400, "Rewards": "Meta/Shop/DailyRewards" }
// The quests, sticky-factor and skins-shop switches are on only while the meta game is on.
#include <cstdint>

#include "framework/config/ObjectConfig.h"
#include "meta/assets/AssetHandle.h"
#include "meta/shop/ShopItem.h"

namespace ui {

class MetaGameConfig : public framework::ObjectConfig<MetaGameConfig> {
public:
    bool EnableMetaGame = true;
    bool _enableQuests = true;
    bool _enableStickyFactor = true;
    bool _enableSkinsShop = true;
    uint32_t DelayBetweenNextRewardInSeconds = 86400;
    meta::AssetHandle<meta::ShopItem> Rewards;  // its products are the days' rewards

    bool EnableQuests() const { return EnableMetaGame && _enableQuests; }
    bool EnableStickyFactor() const { return EnableMetaGame && _enableStickyFactor; }
    bool EnableSkinsShop() const { return EnableMetaGame && _enableSkinsShop; }

    void VisitFields(platform::FieldVisitor& v) override;
};

}  // namespace ui

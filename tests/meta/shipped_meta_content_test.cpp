/*
 * Guards the content that ships with the game: each test starts an engine, loads real
 * configuration assets and checks the keys, counts and prices the game relies on. Editing those
 * files can fail these tests without any code change.
 */
#include <gtest/gtest.h>

#include <memory>

#include "framework/config/DataAsset.h"
#include "meta/currency/CurrencyConfig.h"
#include "meta/shop/ShopConfig.h"
#include "meta/tracking/AnalyticsConfig.h"
#include "meta/visual/VisualConfig.h"
#include "platform/core/Engine.h"

namespace {

// The game's own content files, read afresh from the content folder.
template <class T>
std::shared_ptr<T> Shipped(const std::string& path) {
    // The cast gives null when the file holds another type, so callers assert the pointer before
    // using it.
    return std::dynamic_pointer_cast<T>(framework::AssetSource::LoadFromContent(path));
}

TEST(ShippedMetaContent, TheGameHasCoinsTrackingAndTwoLooksWithTheirOwnSkyAndFog) {
    platform::Engine engine;
    auto currencies = Shipped<meta::CurrencyConfig>("Configs/CurrencyConfig");
    ASSERT_NE(currencies, nullptr);
    ASSERT_FALSE(currencies->UsedInGame.empty());
    ASSERT_NE(currencies->UsedInGame[0].Get(), nullptr);
    // This key is where the player's balance is stored, so renaming the asset would lose sight of
    // saved coins.
    EXPECT_EQ(currencies->UsedInGame[0]->PrefsKey(), "Currency.Coins");

    auto analytics = Shipped<meta::AnalyticsConfig>("Configs/AnalyticsConfig");
    ASSERT_NE(analytics, nullptr);
    EXPECT_TRUE(analytics->IsAutoSave());

    auto visuals = Shipped<meta::VisualConfig>("Configs/VisualConfig");
    ASSERT_NE(visuals, nullptr);
    auto all = visuals->AllVisualVatiantsInGame();
    // Must stop the test on failure, since the first two entries are indexed below.
    ASSERT_GE(all.size(), 2u);
    EXPECT_EQ(visuals->SelectedFromStart(), all[0]);
    for (const auto& v : all) {
        ASSERT_NE(v, nullptr);
        EXPECT_TRUE(v->Sky.Enabled && v->Sky.Material) << v->Name();
        EXPECT_TRUE(v->Fog.Enabled) << v->Name();
    }
    // Only the first two looks are compared with each other; further ones need just sky and fog
    // enabled.
    EXPECT_NE(all[0]->Sky.Material->color, all[1]->Sky.Material->color);
    EXPECT_NE(all[0]->Fog.Color, all[1]->Fog.Color);
}

}  // namespace

namespace {

TEST(ShippedMetaContent, TheShopSellsASpeedLadderALevelLockedSkinAndAnEndlessLadder) {
    platform::Engine engine;
    auto shop = Shipped<meta::ShopConfig>("Configs/ShopConfig");
    ASSERT_NE(shop, nullptr);
    ASSERT_EQ(shop->Items.size(), 2u);
    auto speed = shop->Items[0].Get();
    ASSERT_NE(speed, nullptr);
    EXPECT_EQ(speed->PrefsKey(), "shop.SquadSpeed.Upgrades");
    EXPECT_TRUE(speed->IsUpgradable);
    // At least two levels are needed for there to be anything to upgrade to.
    ASSERT_GE(speed->Upgrades().size(), 2u);
    for (auto* level : speed->Upgrades()) EXPECT_NE(level, nullptr);
    auto skin = shop->Items[1].Get();
    ASSERT_NE(skin, nullptr);
    // Saved unlocks and levels are found by these exact keys, so they must stay as they are.
    EXPECT_EQ(skin->SavingKey(), "Unlocks.RedSkin");
    EXPECT_TRUE(skin->IsUnlockable);
    EXPECT_EQ(skin->UnlockConditions().size(), 1u);
    ASSERT_EQ(shop->EndlessUpgrades.size(), 1u);
    auto income = shop->EndlessUpgrades[0].Get();
    ASSERT_NE(income, nullptr);
    EXPECT_EQ(income->LevelIndexSaveKey(), "game.meta.Income.level");
    // Both samples fit 50 per level: 1 * 50 = 50 and 100 * 50 = 5000.
    EXPECT_EQ(income->GetPriceByLevel(1)->Count, 50);
    EXPECT_EQ(income->GetPriceByLevel(100)->Count, 5000);
}

}  // namespace

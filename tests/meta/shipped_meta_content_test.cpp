#include <gtest/gtest.h>

#include <memory>

#include "framework/config/DataAsset.h"
#include "meta/currency/CurrencyConfig.h"
#include "meta/tracking/AnalyticsConfig.h"
#include "meta/visual/VisualConfig.h"
#include "platform/core/Engine.h"

namespace {

// The game's own content files, read afresh from the content folder.
template <class T>
std::shared_ptr<T> Shipped(const std::string& path) {
    return std::dynamic_pointer_cast<T>(framework::AssetSource::LoadFromContent(path));
}

TEST(ShippedMetaContent, TheGameHasCoinsTrackingAndTwoLooksWithTheirOwnSkyAndFog) {
    platform::Engine engine;
    auto currencies = Shipped<meta::CurrencyConfig>("Configs/CurrencyConfig");
    ASSERT_NE(currencies, nullptr);
    ASSERT_FALSE(currencies->UsedInGame.empty());
    ASSERT_NE(currencies->UsedInGame[0].Get(), nullptr);
    EXPECT_EQ(currencies->UsedInGame[0]->PrefsKey(), "Currency.Coins");

    auto analytics = Shipped<meta::AnalyticsConfig>("Configs/AnalyticsConfig");
    ASSERT_NE(analytics, nullptr);
    EXPECT_TRUE(analytics->IsAutoSave());

    auto visuals = Shipped<meta::VisualConfig>("Configs/VisualConfig");
    ASSERT_NE(visuals, nullptr);
    auto all = visuals->AllVisualVatiantsInGame();
    ASSERT_GE(all.size(), 2u);
    EXPECT_EQ(visuals->SelectedFromStart(), all[0]);
    for (const auto& v : all) {
        ASSERT_NE(v, nullptr);
        EXPECT_TRUE(v->Sky.Enabled && v->Sky.Material) << v->Name();
        EXPECT_TRUE(v->Fog.Enabled) << v->Name();
    }
    EXPECT_NE(all[0]->Sky.Material->color, all[1]->Sky.Material->color);
    EXPECT_NE(all[0]->Fog.Color, all[1]->Fog.Color);
}

}  // namespace

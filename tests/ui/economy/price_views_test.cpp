/*
 * Checks how prices and rewards turn into text, colour, icon and visibility in two view families,
 * economic and shop. A presenter passes its price to a list of visualizers, and those that accept
 * it become visible through their canvas group. The fixture's shared coins and price of 150 let a
 * test change the balance and update the view again to see the colour follow.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "meta/PlayerStoreFixture.h"
#include "meta/currency/Currency.h"
#include "meta/products/Prices.h"
#include "meta/products/Rewards.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneNode.h"
#include "platform/ui/CanvasGroup.h"
#include "ui/economy/PriceViews.h"
#include "ui/economy/RewardPresentor.h"
#include "ui/economy/ShopPriceViews.h"

namespace {

using namespace meta;
using platform::SceneNode;

class PriceViewsTest : public PlayerStoreFixture {
protected:
    void SetUp() override {
        PlayerStoreFixture::SetUp();
        coins = std::make_shared<Currency>();
        coins->SetName("Coins");
        coins->ShopIcon = "Sprites/Coin.png";
        price.Currency.Set(coins);
        price.Count = 150;
    }
    template <class V>
    V* Visualizer(const std::string& name) {
        SceneNode* node = SceneNode::Create(name);
        // The canvas group is added before the visualizer, whose Group() is later read for its
        // alpha.
        node->AddComponent<platform::CanvasGroup>();
        return node->AddComponent<V>();
    }
    template <class V>
    static bool Shown(V* visualizer) { return visualizer->Group()->alpha == 1.f; }

    platform::Engine& engine = Engine();
    std::shared_ptr<Currency> coins;
    CurrencyPrice price;
};

TEST_F(PriceViewsTest, TheVisualizerLoopShowsOnlyTheVisualizersThatAcceptThePrice) {
    auto* free = Visualizer<economic::FreePriceVisualizer>("Free");
    auto* currency = Visualizer<economic::CurrencyPriceVisualizer>("Coins");
    auto* view = SceneNode::Create("Price")->AddComponent<economic::PricePresentor>();
    view->_prices = {free, currency};

    Free freePrice;
    struct Case {
        IPrice* price;
        bool freeShown, currencyShown;
    };
    // A null price is presented as free, the same as a Free object.
    for (const Case& c : {Case{&freePrice, true, false}, Case{nullptr, true, false}, Case{&price, false, true}}) {
        view->UpdateView(c.price);
        EXPECT_EQ(Shown(free), c.freeShown);
        EXPECT_EQ(Shown(currency), c.currencyShown);
    }
}

TEST_F(PriceViewsTest, ACurrencyPriceShowsItsFormattedCountInTheColourOfWhetherItCanBeBought) {
    auto* visualizer = Visualizer<economic::CurrencyPriceVisualizer>("Coins");
    auto* text = SceneNode::Create("Text")->AddComponent<platform::Text>();
    auto* icon = SceneNode::Create("Icon")->AddComponent<platform::Image>();
    visualizer->_text = text;
    visualizer->_icon = icon;
    auto* view = SceneNode::Create("Price")->AddComponent<economic::PricePresentor>();
    view->_prices = {visualizer};

    // One coin short of the price gives red. Holding exactly 150 is enough for white, and the
    // colour changes only because UpdateView is called again.
    coins->Count(149);
    view->UpdateView(&price);
    EXPECT_EQ(text->text, "x150");
    EXPECT_EQ(text->color, platform::Color(1, 0, 0, 1));
    EXPECT_EQ(icon->sprite, "Sprites/Coin.png");
    coins->Count(150);
    view->UpdateView(&price);
    EXPECT_EQ(text->color, platform::Color(1, 1, 1, 1));

    // The shop family writes the bare number.
    auto* shopVisualizer = Visualizer<shop::CurrencyPriceVisualizer>("ShopCoins");
    shopVisualizer->_text = text;
    auto* shopView = SceneNode::Create("ShopPrice")->AddComponent<shop::PriceUI>();
    shopView->_prices = {shopVisualizer};
    // The balance is still 150, which would cover the price, yet the text turns red: in this
    // family the flag passed by the caller decides the colour.
    shopView->SetPrice(&price, false);
    EXPECT_EQ(text->text, "150");
    EXPECT_EQ(text->color, platform::Color(1, 0, 0, 1));
}

TEST_F(PriceViewsTest, ARewardViewShowsCurrencyRewardsAndIgnoresOthers) {
    auto* view = SceneNode::Create("Reward")->AddComponent<economic::RewardPresentor>();
    auto* text = SceneNode::Create("Text")->AddComponent<platform::Text>();
    view->_countText = text;
    CurrencyReward reward;
    // The first letter of this field is the Cyrillic С, unlike the Latin one in price.Currency, so
    // copy the name instead of typing it.
    reward.Сurrency.Set(coins);
    reward.Count = 50;
    view->UpdateView(&reward);
    EXPECT_EQ(text->text, "x50");
    CustomEventReward other;
    // A reward of another kind and a null one both leave the earlier "x50" in place; the text is
    // not cleared.
    view->UpdateView(&other);
    view->UpdateView(nullptr);
    EXPECT_EQ(text->text, "x50");
    // Each occurrence of the placeholder is replaced, not just the first.
    EXPECT_EQ(economic::FormatCount("{0} of {0}", 3), "3 of 3");
}

}  // namespace

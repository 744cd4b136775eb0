/*
 * Checks buying: prices that test and take payment, rewards that grant, and products that join the
 * two. TryBuy asks the price first, pays it, then takes the reward, and leaves everything alone
 * when the price cannot be met. The fixture's currencies write each change into one list, so the
 * tests can compare the order of payments and rewards as well as the final counts. Further tests
 * cover the store transaction around a purchase, rewards that raise events, products read from
 * JSON, and the scene component that wraps a product and reports through its own events.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "flow/stats/PlayerStats.h"
#include "framework/channels/GameEvents.h"
#include "framework/events/EventDisposal.h"
#include "framework/events/EventManager.h"
#include "meta/PlayerStoreFixture.h"
#include "meta/currency/Currency.h"
#include "meta/currency/InGameEarnedCurrency.h"
#include "meta/products/MonoProduct.h"
#include "meta/products/Product.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneNode.h"
#include "platform/reflect/Json.h"

namespace {

using namespace meta;

class ProductsTest : public PlayerStoreFixture {
protected:
    void SetUp() override {
        PlayerStoreFixture::SetUp();
        coins = Make("Coins", 0);
        gems = Make("Gems", 0);
    }
    // Builds a currency whose notifications all go to the shared list. Tests clear that list after
    // setting up balances, so that only the purchase itself is compared.
    std::shared_ptr<Currency> Make(const std::string& name, int start) {
        auto currency = std::make_shared<Currency>();
        currency->SetName(name);
        currency->StartCount = start;
        // Every write, in order: "<name><difference>".
        currency->CountChanged.Add([this, name](int different) {
            // std::to_string already writes the minus sign, so only zero and positive differences
            // need a "+": 50 gives "Coins+50" and -100 gives "Coins-100".
            changes.push_back(name + (different >= 0 ? "+" : "") + std::to_string(different));
        });
        return currency;
    }
    // The price shares ownership of the currency, so a test can go on reading the balance through
    // its own pointer.
    static std::unique_ptr<CurrencyPrice> PriceOf(std::shared_ptr<Currency> currency, int count) {
        auto price = std::make_unique<CurrencyPrice>();
        price->Currency.Set(std::move(currency));
        price->Count = count;
        return price;
    }
    static std::unique_ptr<CurrencyReward> RewardOf(std::shared_ptr<Currency> currency, int count) {
        auto reward = std::make_unique<CurrencyReward>();
        // The first letter of this member is Cyrillic, unlike the Latin one in CurrencyPrice. Code
        // and JSON keys must use the same spelling to reach it.
        reward->Сurrency.Set(std::move(currency));
        reward->Count = count;
        return reward;
    }

    // Bound while the fixture is constructed. Restart() starts a new engine, so use this reference
    // only before it and call Engine() afterwards.
    platform::Engine& engine = Engine();
    std::shared_ptr<Currency> coins, gems;
    std::vector<std::string> changes;
};

TEST_F(ProductsTest, AMultiplePriceIsPaidOnlyWhenEveryPartCanBeAndThenInOrder) {
    MultiplePrice price;
    price._prices.push_back(PriceOf(coins, 100));
    price._prices.push_back(PriceOf(gems, 5));
    coins->Count(100);
    // One gem short of the 5 needed while the coins suffice, so a price that paid part by part
    // would show up as missing coins.
    gems->Count(4);
    changes.clear();

    Product product;
    // The parts are held by unique_ptr, so the price can only be moved into the product, not
    // copied.
    product._price = std::make_unique<MultiplePrice>(std::move(price));
    EXPECT_FALSE(product.CanBuy());
    EXPECT_FALSE(product.TryBuy());
    EXPECT_EQ(coins->Count(), 100);
    EXPECT_TRUE(changes.empty());

    gems->Count(5);
    changes.clear();
    EXPECT_TRUE(product.TryBuy());
    EXPECT_EQ(changes, (std::vector<std::string>{"Coins-100", "Gems-5"}));

    // With no part to refuse, the answer is yes.
    EXPECT_TRUE(MultiplePrice().IsCanBuy());  // an empty set of prices
}

TEST_F(ProductsTest, AProgressionPriceNeedsTheWinsAndConsumesNone) {
    GameProgressionPrice price;
    // The default matters to the steps below: 3 wins fail and 4 just reach it.
    EXPECT_EQ(price._requiresVictories, 4);
    flow::PlayerStats::WinsCount(3);
    EXPECT_FALSE(price.IsCanBuy());
    flow::PlayerStats::WinsCount(4);
    EXPECT_TRUE(price.IsCanBuy());
    price.Buy();
    EXPECT_EQ(flow::PlayerStats::WinsCount(), 4);
}

TEST_F(ProductsTest, CurrencyAndChestRewardsAddInOrderAndThePriceIsPaidBeforeTheReward) {
    coins->Count(100);
    changes.clear();
    RewardOf(coins, 50)->TakeReward();
    EXPECT_EQ(coins->Count(), 150);

    ChestReward chest;
    chest.Rewards.push_back(RewardOf(coins, 10));
    chest.Rewards.push_back(RewardOf(coins, 20));
    // The chest grants its parts one by one, giving two notifications (+10, +20) rather than one
    // of +30.
    chest.TakeReward();
    EXPECT_EQ(coins->Count(), 180);
    EXPECT_EQ(changes, (std::vector<std::string>{"Coins+50", "Coins+10", "Coins+20"}));

    changes.clear();
    Product product;
    product._price = PriceOf(coins, 30);
    product._reward = RewardOf(coins, 5);
    EXPECT_TRUE(product.TryBuy());
    // Payment comes first in the list. The count goes 180 - 30 + 5 = 155.
    EXPECT_EQ(changes, (std::vector<std::string>{"Coins-30", "Coins+5"}));
    EXPECT_EQ(coins->Count(), 155);
}

TEST_F(ProductsTest, APurchaseSavesThePaymentAndTheRewardInOneCommit) {
    coins->Count(100);
    std::vector<bool> inTransaction;
    // The callbacks run during the write, so they catch whether a transaction is open at that very
    // moment. They are added after the opening balance of 100 is written, which therefore leaves
    // no entry.
    coins->CountChanged.Add([&](int) { inTransaction.push_back(Store().InTransaction()); });
    gems->CountChanged.Add([&](int) { inTransaction.push_back(Store().InTransaction()); });
    Product product;
    product._price = PriceOf(coins, 30);
    product._reward = RewardOf(gems, 1);
    ASSERT_TRUE(product.TryBuy());

    platform::SceneNode* node = platform::SceneNode::CreateIn(engine.CreateScene("Shop"), "Shop");
    auto* mono = node->AddComponent<MonoProduct>();
    mono->Product._price = PriceOf(coins, 10);
    mono->Product._reward = RewardOf(gems, 2);
    mono->Buy();
    // Two purchases with one payment and one reward each make four entries, the last two through
    // the scene component, which must open a transaction just as the bare product does.
    EXPECT_EQ(inTransaction, (std::vector<bool>{true, true, true, true}));
    EXPECT_FALSE(Store().InTransaction());
    // Reading after a restart shows what was really saved: 100 - 30 - 10 = 60 coins and 1 + 2 = 3
    // gems.
    Restart();
    EXPECT_EQ(coins->Count(), 60);
    EXPECT_EQ(gems->Count(), 3);
}

TEST_F(ProductsTest, ANewProductIsFreeWithoutRewardAndEventRewardsRaiseTheirEvents) {
    Product free;
    EXPECT_NE(dynamic_cast<Free*>(free.Price()), nullptr);
    EXPECT_EQ(free.Reward(), nullptr);
    // A null reward is allowed: the purchase succeeds and grants nothing.
    EXPECT_TRUE(free.TryBuy());

    std::vector<std::string> heard;
    // Declared after the list its callback writes to, so it is destroyed first.
    framework::EventDisposal disposal;
    framework::EventManager::Add("GiftOpened", framework::Action<>([&] { heard.push_back("GiftOpened"); })).AddTo(disposal);
    CustomEventReward custom;
    custom._eventKey = "GiftOpened";
    custom.TakeReward();

    class IntHeard : public framework::IGameEventListener<int> {
    public:
        // A local class cannot capture the test's variables, so the list comes in through this
        // pointer. It must be set before an event arrives, as OnEventInvoked uses it unchecked.
        std::vector<std::string>* heard = nullptr;
        void OnEventInvoked(int item) override { heard->push_back("int " + std::to_string(item)); }
    } intListener;
    intListener.heard = &heard;
    auto intEvent = std::make_shared<framework::IntEvent>();
    // The reward passes no number of its own; the listener hears the 12 stored in the event.
    intEvent->_value = 12;
    intEvent->RegisterListener(intListener);
    IntEventReward intReward;
    intReward._event.Set(intEvent);
    intReward.TakeReward();
    IntEventReward unset;
    unset.TakeReward();  // no event: nothing
    EXPECT_EQ(heard, (std::vector<std::string>{"GiftOpened", "int 12"}));
}

TEST_F(ProductsTest, TheEarnedSumBecomesACurrencyRewardAndIsKept) {
    auto* earned = platform::SceneNode::Create("Earned")->AddComponent<InGameEarnedCurrency>();
    earned->ObservedCurrency(coins);
    coins->Count(coins->Count() + 30);
    CurrencyReward reward = earned->GenerateReward();
    EXPECT_EQ(reward.Count, 30);
    EXPECT_EQ(reward.Сurrency.Get(), coins);
    // Generating a reward does not use up the sum, so it can be asked for again.
    EXPECT_EQ(earned->EarnedCount(), 30);
    reward.TakeReward();
    EXPECT_EQ(coins->Count(), 60);
}

TEST_F(ProductsTest, ProductsReadTheirPricesAndRewardsFromContentByType) {
    // The reader needs an object whose fields it can visit; this one exists only to give the
    // product a place under a root.
    struct Holder {
        Product product;
        void VisitFields(platform::FieldVisitor& v) { v.Field("product", product); }
    } holder;
    // "$type" picks the class behind each price and reward pointer, at any depth, and the currency
    // is given as a content path.
    platform::json::Read(R"({ "product": {
        "_price": { "$type": "MultiplePrice", "_prices": [
            { "$type": "CurrencyPrice", "Currency": "Meta/Currencies/Coins", "Count": 150 },
            { "$type": "GameProgressionPrice", "_requiresVictories": 2 } ] },
        "_reward": { "$type": "ChestReward", "Rewards": [
            { "$type": "CurrencyReward", "Сurrency": "Meta/Currencies/Coins", "Count": 40 },
            { "$type": "CustomEventReward", "_eventKey": "Chest" } ] } } })",
                             holder, "product");
    auto* price = dynamic_cast<MultiplePrice*>(holder.product.Price());
    ASSERT_NE(price, nullptr);
    ASSERT_EQ(price->_prices.size(), 2u);
    auto* coinsPrice = dynamic_cast<CurrencyPrice*>(price->_prices[0].get());
    ASSERT_NE(coinsPrice, nullptr);
    ASSERT_TRUE(coinsPrice->Currency.Get());
    EXPECT_EQ(coinsPrice->Currency.Get()->Name(), "Coins");
    auto* chest = dynamic_cast<ChestReward*>(holder.product.Reward());
    ASSERT_NE(chest, nullptr);
    ASSERT_EQ(chest->Rewards.size(), 2u);

    // This currency comes from content and is not the fixture's object. The price and the chest
    // name the same path, so both act on it: 200 - 150 + 40 = 90, with the 2 wins needed set
    // below.
    coinsPrice->Currency.Get()->Count(200);
    flow::PlayerStats::WinsCount(2);
    EXPECT_TRUE(holder.product.TryBuy());
    EXPECT_EQ(coinsPrice->Currency.Get()->Count(), 90);
}

TEST_F(ProductsTest, AProductInTheSceneFiresBuyOnlyWhenPaidAndTellsWhetherItCanBeBought) {
    auto* product = platform::SceneNode::Create("Shop")->AddComponent<MonoProduct>();
    std::vector<std::string> events;
    product->Events.Buy.AddListener([&] { events.push_back("Buy"); });
    product->Events.CanBuy.AddListener([&] { events.push_back("CanBuy"); });
    product->Events.CannotBuy.AddListener([&] { events.push_back("CannotBuy"); });
    product->Product._price = PriceOf(coins, 10);
    product->Product._reward = RewardOf(gems, 1);

    // Asking is what raises "CannotBuy" or "CanBuy". The refused Buy() that follows adds no event
    // at all, so the final list has four entries for five calls.
    EXPECT_FALSE(product->CanBuy());
    product->Buy();
    EXPECT_EQ(gems->Count(), 0);
    coins->Count(10);
    EXPECT_TRUE(product->CanBuy());
    product->Buy();
    EXPECT_EQ(coins->Count(), 0);
    EXPECT_EQ(gems->Count(), 1);
    product->Product._price.reset();  // no price counts as free here
    product->Buy();
    EXPECT_EQ(gems->Count(), 2);
    EXPECT_EQ(events, (std::vector<std::string>{"CannotBuy", "CanBuy", "Buy", "Buy"}));
}

}  // namespace

/*
 * Checks how a currency's count is read, clamped, stored and announced, and how its followers
 * react. A write goes through Count(value): the kind may clamp it, CountChanged passes on the
 * difference, and a stored kind keeps the result under "Currency." plus its name, where another
 * object of the same name finds it. The earned-currency component and the HUD presenters are
 * tested by writing counts and looking at what they show or add up. The last tests load currencies
 * from JSON files written on the spot and check asset sharing and error reports.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "flow/events/GameStatesEM.h"
#include "framework/events/EventManager.h"
#include "helpers/ContentFixture.h"
#include "meta/PlayerStoreFixture.h"
#include "meta/currency/Currency.h"
#include "meta/currency/InGameEarnedCurrency.h"
#include "meta/currency/LimitedCurrency.h"
#include "meta/currency/RuntimeCurrency.h"
#include "meta/products/Rewards.h"
#include "platform/content/ContentError.h"
#include "platform/core/Engine.h"
#include "platform/ui/Graphic.h"
#include "ui/counters/DirectCounterView.h"
#include "ui/economy/CurrencyPresenters.h"
#include "ui/providers/TransformRoot.h"
#include "ui/views/ImageFillView.h"

namespace {

using meta::Currency;
using meta::LimitedCurrency;
using meta::RuntimeCurrency;

template <class T>
std::shared_ptr<T> Make(const std::string& name, int start) {
    auto currency = std::make_shared<T>();
    // The name must be set before the count is used, since the store key is built from it: "Coins"
    // gives "Currency.Coins".
    currency->SetName(name);
    currency->StartCount = start;
    return currency;
}

class CurrencyTest : public PlayerStoreFixture {
protected:
    // Subscribes and records every notified difference.
    void Follow(Currency& currency) {
        // The callback captures the fixture, so a followed currency must not be written after the
        // fixture is gone.
        currency.CountChanged.Add([this](int different) { changes.push_back(different); });
    }
    std::vector<int> changes;
};

TEST_F(CurrencyTest, AStoredCurrencyReadsItsStartCountUntilTheFirstWriteCreatesTheIntegerEntry) {
    auto coins = Make<Currency>("Coins", 100);
    EXPECT_EQ(coins->PrefsKey(), "Currency.Coins");
    EXPECT_EQ(coins->Count(), 100);
    // Reading the count has left the store untouched; 100 came from StartCount alone.
    EXPECT_FALSE(Store().HasKey("Currency.Coins"));

    Follow(*coins);
    coins->Count(coins->Count() + 30);
    EXPECT_EQ(Store().GetInt("Currency.Coins", -1), 130);

    // Another asset of the same name shares the count; a renamed one starts afresh.
    EXPECT_EQ(Make<Currency>("Coins", 0)->Count(), 130);
    // Keys are case-sensitive: "coins" has no entry of its own yet, so its StartCount of 7 shows
    // instead of 130.
    EXPECT_EQ(Make<Currency>("coins", 7)->Count(), 7);

    // The currency object survives the restart but its count is read from the new engine's store.
    // The list still holds the single 30, so neither the restart nor a read notifies.
    Restart();
    EXPECT_EQ(coins->Count(), 130);
    EXPECT_EQ(changes, std::vector<int>{30});
}

// Each kind clamps (or not) its writes and notifies the clamped new count minus the old one.
TEST_F(CurrencyTest, WritesAreClampedByKindAndNotifyTheClampedDifference) {
    struct Case {
        const char* what;
        std::shared_ptr<Currency> currency;
        int write;
        int expectedCount;
    };
    // Two rows share this object, so their order matters: the first takes it from 4 to 10 (+6),
    // the second from 10 to 0 (-10).
    auto limited = Make<LimitedCurrency>("Keys", 4);
    limited->MaxCount = 10;
    std::vector<Case> cases = {
        {"stored below zero", Make<Currency>("Gold", 4), -5, 0},
        {"limited above its maximum", limited, 15, 10},
        {"limited below zero", limited, -3, 0},
        {"runtime below zero", Make<RuntimeCurrency>("Energy", 4), -3, -3},
        {"stored, the same value again", Make<Currency>("Gems", 4), 4, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        changes.clear();
        // The old count is taken just before the write, because a row may start from what an
        // earlier row left. For "Gold" the expected difference is 0 - 4 = -4, not the -9 that was
        // asked for; writing the same value still notifies once, with 0.
        int old = c.currency->Count();
        auto subscription = c.currency->CountChanged.Add([this](int different) { changes.push_back(different); });
        c.currency->Count(c.write);
        // Invoking what Add returned ends the subscription. Left in place, it would record the
        // second write to the shared limited currency twice and break the one-element comparison.
        subscription.Invoke();
        EXPECT_EQ(c.currency->Count(), c.expectedCount);
        EXPECT_EQ(changes, std::vector<int>{c.expectedCount - old});
    }
}

TEST_F(CurrencyTest, ALimitedCurrencyReadsAStartAboveItsMaximumUntilTheNextWrite) {
    auto limited = Make<LimitedCurrency>("Hearts", 25);
    limited->MaxCount = 5;
    // MaxCount does not touch a read of the start count; only a write clamps. Below, 25 - 1 = 24
    // is written and 5 is kept.
    EXPECT_EQ(limited->Count(), 25);
    limited->Count(limited->Count() - 1);
    EXPECT_EQ(limited->Count(), 5);
}

TEST_F(CurrencyTest, ARuntimeCurrencyLivesInTheAssetOnlyAndStartsAgainInANewRun) {
    auto energy = Make<RuntimeCurrency>("Energy", 3);
    energy->Count(energy->Count() + 2);
    EXPECT_EQ(energy->Count(), 5);
    // No entry is made even after a write, which is why the new object of the same name below
    // reads 3 and not 5.
    EXPECT_FALSE(Store().HasKey("Currency.Energy"));
    EXPECT_EQ(Make<RuntimeCurrency>("Energy", 3)->Count(), 3);  // the asset loaded again
}

TEST_F(CurrencyTest, EarnedCurrencyAddsUpChangesWhileEnabledAndResetsOnEndGame) {
    platform::Engine& engine = Engine();
    auto coins = Make<Currency>("Coins", 100);
    auto* earned = platform::SceneNode::Create("Game")->AddComponent<meta::InGameEarnedCurrency>();
    earned->ObservedCurrency(coins);
    engine.Step(0.02f);

    // The sum is signed: +30 and then -10 leave 20.
    coins->Count(130);
    coins->Count(120);
    EXPECT_EQ(earned->EarnedCount(), 20);

    earned->SetEnabled(false);
    // This change of +380 must stay out of the sum for good. After enabling again, only the step
    // from 500 to 510 counts, giving 20 + 10 = 30.
    coins->Count(500);
    framework::EventManager::Invoke(flow::GameStatesEM::EndGame);
    EXPECT_EQ(earned->EarnedCount(), 20);  // neither followed nor reset while disabled

    earned->SetEnabled(true);
    coins->Count(510);
    EXPECT_EQ(earned->EarnedCount(), 30);
    auto reward = earned->GenerateReward();
    EXPECT_EQ(reward.Count, 30);
    EXPECT_EQ(reward.Сurrency.Get(), coins);
    // The component is enabled now, so the same event that was ignored above clears the sum. The
    // reward holds its own number and is not affected.
    framework::EventManager::Invoke(flow::GameStatesEM::EndGame);
    EXPECT_EQ(earned->EarnedCount(), 0);
    EXPECT_EQ(reward.Count, 30);  // a reward keeps its amount
}

TEST_F(CurrencyTest, PresentersShowTheCountAndTheShareOfTheStartCountFromStartAndOnEveryChange) {
    platform::Engine& engine = Engine();
    auto lives = Make<Currency>("Lives", 4);
    platform::SceneNode* hud = platform::SceneNode::Create("Hud");
    auto* counter = hud->AddComponent<ui::DirectCounterView>();
    counter->_target = hud->AddComponent<platform::Text>();
    auto* counterPresenter = hud->AddComponent<meta::CurrencyCounterPresenter>();
    counterPresenter->ObservableCurrency(lives);
    counterPresenter->_counter = counter;

    // The bar's image sits on a node of its own, which is also the root the view shows and hides,
    // so the checks look at this node and not at "Bar".
    platform::SceneNode* barContent = platform::SceneNode::Create("BarContent");
    auto* bar = platform::SceneNode::Create("Bar")->AddComponent<ui::ImageFillView>();
    bar->FillingImage = barContent->AddComponent<platform::Image>();
    auto root = std::make_unique<ui::TransformRoot>();
    root->_root = barContent;
    bar->Root = std::move(root);
    auto* progress = hud->AddComponent<meta::CurrencyProgressPresenter>();
    progress->ObservableCurrency(lives);
    progress->_progressVisualizer = bar;
    // The presenters are fully wired before this step; the "4" checked next appears without any
    // write to the currency.
    engine.Step(0.02f);

    EXPECT_EQ(counter->_target->text, "4");
    EXPECT_FALSE(barContent->ActiveSelf());  // at its start amount the bar is full and hides
    lives->Count(2);
    EXPECT_EQ(counter->_target->text, "2");
    // The fill is the count over the start count: 2 / 4 = 0.5.
    EXPECT_FLOAT_EQ(bar->FillingImage->fillAmount, 0.5f);
    progress->OnGameStarted();
    EXPECT_TRUE(barContent->ActiveSelf());

    hud->SetActive(false);  // hidden presenters keep following
    lives->Count(3);
    EXPECT_EQ(counter->_target->text, "3");
}

class CurrencyContentTest : public ContentFixture {};

TEST_F(CurrencyContentTest, AFileNamesItsKindAndEveryKindOfTheFamilySharesOneAssetNamedByItsFile) {
    Write("Meta/Currencies/Gems.json", R"({"$type": "LimitedCurrency", "StartCount": 3, "MaxCount": 9})");
    Write("Meta/Currencies/Coins.json", R"({"StartCount": 50})");
    auto gems = platform::Resources::Load<Currency>("Meta/Currencies/Gems");
    ASSERT_NE(gems, nullptr);
    EXPECT_EQ(gems->Name(), "Gems");
    EXPECT_EQ(gems->PrefsKey(), "Currency.Gems");
    auto limited = platform::Resources::Load<LimitedCurrency>("Meta/Currencies/Gems.json");
    // The path with and without ".json", asked for as base or as derived type, leads to one
    // object, so a count or limit changed through one is seen through the other.
    EXPECT_EQ(limited.get(), gems.get());
    EXPECT_EQ(limited->MaxCount, 9);

    auto coins = platform::Resources::Load<Currency>("Meta/Currencies/Coins");
    EXPECT_EQ(coins->StartCount, 50);
    // A file without "$type" loads as a plain Currency, and asking for a derived kind gives null
    // rather than a converted object.
    EXPECT_EQ(platform::Resources::Load<LimitedCurrency>("Meta/Currencies/Coins"), nullptr);
}

TEST_F(CurrencyContentTest, BrokenCurrencyFilesNameTheFileAndTheMember) {
    struct Case {
        const char* text;
        const char* path;
    };
    // One row each for an unknown member, a "$type" that is not accepted for a currency, and a
    // value of the wrong JSON type. The path is the JSON pointer of the offending member.
    const Case cases[] = {
        {R"({"StartCont": 3})", "/StartCont"},
        {R"({"$type": "Template"})", "/$type"},
        {R"({"StartCount": "many"})", "/StartCount"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Each row overwrites the same file, so a failed load must leave nothing behind that would
        // answer for the next row.
        Write("Meta/Currencies/Bad.json", c.text);
        try {
            platform::Resources::Load<Currency>("Meta/Currencies/Bad");
            // Reached only when the load did not throw; without it, a file accepted by mistake
            // would pass the test.
            ADD_FAILURE() << "no error";
        } catch (const platform::ContentError& e) {
            EXPECT_NE(e.File().find("Bad.json"), std::string::npos);
            EXPECT_EQ(e.JsonPath(), c.path);
        }
    }
}

}  // namespace

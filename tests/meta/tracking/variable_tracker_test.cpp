/*
 * Checks how reported numbers build up one record per key, holding the current value, the maximum,
 * and the sums of rises and of falls, and when such a record reaches the player store. Values
 * arrive by direct calls, through a followed Signal or from a CurrencyTracker component, and are
 * mostly read back through TryGetData. VariableTracker keeps its state in static members, so the
 * fixture resets it around each case and after a restart. Stored records sit under "Analytics."
 * followed by the key.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/events/Signal.h"
#include "meta/PlayerStoreFixture.h"
#include "meta/currency/Currency.h"
#include "meta/tracking/AnalyticsConfig.h"
#include "meta/tracking/CurrencyTracker.h"
#include "meta/tracking/TrackingVariable.h"
#include "meta/tracking/VariableTracker.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace {

using meta::TrackingType;
using meta::VariableData;
using meta::VariableTracker;

// Every case starts as a fresh install in a new run; Restart() is a new process over the same store.
class VariableTrackerTest : public PlayerStoreFixture {
protected:
    void SetUp() override {
        PlayerStoreFixture::SetUp();
        meta::AnalyticsConfig::Instance()->EnableVariableTracking = true;
        // Set for every case, because one of them turns automatic saving off.
        meta::AnalyticsConfig::Instance()->_isAutoSave = true;
        VariableTracker::ResetForNewRun();
    }
    void TearDown() override {
        VariableTracker::ResetForNewRun();
        meta::AnalyticsConfig::Instance()->EnableVariableTracking = true;
        PlayerStoreFixture::TearDown();
    }
    void Restart() override {
        PlayerStoreFixture::Restart();
        // Records still in memory would otherwise answer the next read, and a restart case would
        // prove nothing about the store.
        VariableTracker::ResetForNewRun();
    }
    VariableData Data(const std::string& name) {
        VariableData data;
        // A missing key fails the check without ending the case; the caller then gets a
        // default-constructed record.
        EXPECT_TRUE(VariableTracker::TryGetData(name, data)) << name;
        return data;
    }
};

TEST_F(VariableTrackerTest, ReportedValuesAndChangesGiveCurrentMaximumAndTotals) {
    struct Case {
        const char* what;
        std::function<void(const std::string&)> report;
        int current, max, added, reduced;
    };
    // Changes are counted from 0. Values 5, 3, 8 move by +5, -2, +5, which gives 10 added and 2
    // reduced; +4 then -6 passes through 4, the maximum, and ends at -2.
    const Case cases[] = {
        {"values 5, 3, 8",
         [](const std::string& k) { for (int v : {5, 3, 8}) VariableTracker::UpdateValue(k, v); }, 8, 8, 10, 2},
        {"changes +4, -6",
         [](const std::string& k) { VariableTracker::AddValue(k, 4); VariableTracker::AddValue(k, -6); }, -2, 4, 4, 6},
        {"a first value of -3 keeps the maximum at 0",
         [](const std::string& k) { VariableTracker::UpdateValue(k, -3); }, -3, 0, 0, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The description doubles as the key, so each row builds a record of its own within the
        // same run.
        c.report(c.what);
        VariableData d = Data(c.what);
        EXPECT_EQ(d.Key, c.what);
        EXPECT_EQ(d.CurrentIntValue, c.current);
        EXPECT_EQ(d.MaxIntValue, c.max);
        EXPECT_EQ(d.AddIntValue, c.added);
        EXPECT_EQ(d.ReducedIntValue, c.reduced);
        EXPECT_EQ(d.GetValue(TrackingType::Max), static_cast<float>(c.max));
    }
}

TEST_F(VariableTrackerTest, FloatReportsKeepTheIntegerFieldsAndSwitchTheRecordsType) {
    VariableTracker::UpdateValue("Score", 7);
    // The float side starts from 0 and not from the integer 7: 2.5 becomes the maximum, and the
    // step of -1 leaves 1.5 with 1.0 reduced. Had it gone on from 7, the maximum would be 7.
    VariableTracker::UpdateValue("Score", 2.5f);
    VariableTracker::AddValue("Score", -1.0f);
    VariableData d = Data("Score");
    EXPECT_EQ(d.Type, meta::TrackingVariableType::Float);
    EXPECT_EQ(d.CurrentIntValue, 7);
    EXPECT_FLOAT_EQ(d.CurrentValue(), 1.5f);
    EXPECT_FLOAT_EQ(d.MaxValue(), 2.5f);
    EXPECT_FLOAT_EQ(d.ReducedValue(), 1.0f);
    try {
        // A value of 9 is accepted by the cast but refused by the getter, whose message has to
        // name the offending parameter.
        d.GetValue(static_cast<TrackingType>(9));
        ADD_FAILURE() << "no error";
    } catch (const std::out_of_range& e) {
        EXPECT_NE(std::string(e.what()).find("'trackingType'"), std::string::npos) << e.what();
    }
}

TEST_F(VariableTrackerTest, MaximaAndTotalsSurviveARestart) {
    // From 0 the steps are +4, +5 and -3, hence 9 added, 3 reduced and a maximum of 9.
    for (int v : {4, 9, 6}) VariableTracker::UpdateValue("Level Passed", v);
    EXPECT_NE(Store().GetString("Analytics.Level Passed"), "");

    Restart();
    VariableData d = Data("Level Passed");
    EXPECT_EQ(d.CurrentIntValue, 6);
    EXPECT_EQ(d.MaxIntValue, 9);
    EXPECT_EQ(d.AddIntValue, 9);
    EXPECT_EQ(d.ReducedIntValue, 3);

    Restart();
    VariableTracker::UpdateValue("Level Passed", 10);  // continues from the stored record
    d = Data("Level Passed");
    EXPECT_EQ(d.MaxIntValue, 10);
    // The rise is measured from the stored 6, so 9 + 4 = 13; a record begun anew would show 10.
    EXPECT_EQ(d.AddIntValue, 13);
}

TEST_F(VariableTrackerTest, AFollowedEventReportsUntilEndTrackAndANameIsFollowedOnlyOnce) {
    framework::Signal<int> levelChanged;
    VariableTracker::StartTrack("Level Passed", 1, levelChanged);
    levelChanged.Invoke(2);
    EXPECT_EQ(Data("Level Passed").CurrentIntValue, 2);

    // A second signal and a different starting value, so that a refused call which still replaced
    // the subscription would show up below.
    framework::Signal<int> other;
    try {
        VariableTracker::StartTrack("Level Passed", 50, other);
        ADD_FAILURE() << "no error";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "key Level Passed already added");
    }
    levelChanged.Invoke(3);  // the first subscription is still in place
    EXPECT_EQ(Data("Level Passed").CurrentIntValue, 3);

    VariableTracker::EndTrack("Level Passed");
    // Ending the tracking cuts the link to the signal but keeps the record, so the value stays at
    // 3.
    levelChanged.Invoke(4);
    EXPECT_EQ(Data("Level Passed").CurrentIntValue, 3);
    try {
        VariableTracker::EndTrack("Level Passed");
        ADD_FAILURE() << "no error";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "key Level Passed not found");
    }
}

TEST_F(VariableTrackerTest, WithoutAutoSaveAChangeIsSeenAtOnceButStoredOnlyBySaveAllDirty) {
    VariableTracker::IsAutoSave(false);
    std::vector<int> seen;
    // The handler refers to a local vector while DataChange is static, so the subscription has to
    // end within the case.
    auto subscription = VariableTracker::DataChange.Add([&](const VariableData& d) { seen.push_back(d.CurrentIntValue); });
    VariableTracker::UpdateValue("Coins", 12);
    subscription.Invoke();
    EXPECT_EQ(seen, std::vector<int>{12});
    EXPECT_EQ(VariableTracker::Datas().at("Coins").CurrentIntValue, 12);
    EXPECT_FALSE(Store().HasKey("Analytics.Coins"));

    VariableTracker::SaveAllDirty();
    EXPECT_TRUE(Store().HasKey("Analytics.Coins"));
}

TEST_F(VariableTrackerTest, WithTrackingOffNothingIsRecordedAndAVariableReadsAllZero) {
    meta::AnalyticsConfig::Instance()->EnableVariableTracking = false;
    framework::Signal<int> changed;
    // Neither the starting value of 5 nor the direct report below may create a record while
    // tracking is off.
    VariableTracker::StartTrack("Coins", 5, changed);
    VariableTracker::UpdateValue("Coins", 5);
    VariableTracker::EndTrack("never followed");  // no error either
    VariableData data;
    EXPECT_FALSE(VariableTracker::TryGetData("Coins", data));
    EXPECT_EQ(meta::TrackingVariable{"Coins"}.GetData().CurrentIntValue, 0);
    EXPECT_FALSE(Store().HasKey("Analytics.Coins"));
}

TEST_F(VariableTrackerTest, ATrackingVariableCreatesAndStoresItsMissingRecord) {
    meta::TrackingVariable variable{"Deaths"};
    // Reading is enough to create the record: no value has been reported for this key.
    VariableData d = variable.GetData();
    EXPECT_EQ(d.Key, "Deaths");
    EXPECT_TRUE(Store().HasKey("Analytics.Deaths"));
    EXPECT_EQ(meta::AnalyticsExtensions::GetMemberKey<meta::TrackingVariable>("Key"), "meta.TrackingVariable.Key");
}

TEST_F(VariableTrackerTest, ADamagedStoredRecordStartsAfreshWithAWarning) {
    // Placed straight in the store before the tracker is first asked for this key, so that the
    // update has to read it.
    Store().SetString("Analytics.Coins", "{not json");
    platform::LogCapture log;
    VariableTracker::UpdateValue("Coins", 3);
    EXPECT_EQ(Data("Coins").AddIntValue, 3);
    // Exactly one warning: the read through Data() finds the new record in memory and does not
    // parse the damaged text again.
    EXPECT_EQ(log.Count(platform::LogLevel::Warning), 1u);
}

}  // namespace

namespace {

TEST_F(VariableTrackerTest, ACurrencyTrackerReportsEachBalanceAtStartAndAfterChangesWhileEnabled) {
    platform::Engine& engine = Engine();
    auto coins = std::make_shared<meta::Currency>();
    coins->SetName("Coins");
    coins->StartCount = 10;
    auto* tracker = platform::SceneNode::Create("Tracker")->AddComponent<meta::CurrencyTracker>();
    tracker->KeyPrefix = "Balance.";
    // Both entries follow the same currency; the first is keyed by the currency's own name, the
    // second by its custom name, each behind the prefix.
    tracker->Currencies.resize(2);
    tracker->Currencies[0].Currency.Set(coins);
    tracker->Currencies[1].Currency.Set(coins);
    tracker->Currencies[1].isUseCustomName = true;
    tracker->Currencies[1].name = "Gold";
    // The component was added before its list was filled, so it has to be enabled once more to
    // pick the entries up.
    tracker->SetEnabled(false);
    tracker->SetEnabled(true);  // follows the currencies set above
    engine.Step(0.02f);
    EXPECT_EQ(Data("Balance.Coins").CurrentIntValue, 10);
    EXPECT_EQ(Data("Balance.Gold").CurrentIntValue, 10);

    coins->Count(25);
    EXPECT_EQ(Data("Balance.Coins").MaxIntValue, 25);
    tracker->SetEnabled(false);
    // The tracker no longer listens, so this drop to 5 goes unreported and the record stays at 25.
    coins->Count(5);
    EXPECT_EQ(Data("Balance.Gold").CurrentIntValue, 25);
}

}  // namespace

/*
 * Checks when the daily reward may be shown, with a manual clock in place of real time and the
 * save read back directly. CanShow does more than answer: it starts or renews the period, saves
 * its start moment and wraps the day count, so a test calls it before Collect. Progress lives in
 * static state backed by the save, and dropping that state while keeping the save imitates a new
 * launch.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "helpers/TestEngine.h"
#include "persistence/SaveManager.h"
#include "platform/app/Application.h"
#include "platform/app/Clock.h"
#include "platform/core/Log.h"
#include "ui/daily/DailyRewardProgress.h"

namespace {

using persistence::SaveManager;
using ui::DailyRewardProgress;

constexpr uint32_t kDay = 86400;
constexpr int kSteps = 3;

class DailyRewardProgressTest : public ::testing::Test {
protected:
    void SetUp() override {
        DailyRewardProgress::ResetForNewRun();
        platform::Application::SetClock(&clock);
    }
    void TearDown() override {
        // The application holds a pointer to the fixture's clock, so it is detached here, before
        // the member is destroyed.
        platform::Application::SetClock(nullptr);
        DailyRewardProgress::ResetForNewRun();
    }
    // A new run of the application over the same save.
    void Restart() { DailyRewardProgress::ResetForNewRun(); }
    bool CanShow() { return DailyRewardProgress::CanShow(kDay, kSteps); }
    // The current count serves as the index of the day being collected: passing 0 raises the count
    // to 1.
    void Collect() { DailyRewardProgress::MarkEarned(DailyRewardProgress::EarnedCount()); }
    int64_t SavedMoment() { return SaveManager::Load("Meta.Daily.Timer", ui::RealTimeTimer::SaveData{}).DataForSerializable; }

    squad_test::TestEngine engine;
    platform::ManualClock clock{platform::DateTimeTicks(2025, 3, 1, 9)};
};

TEST_F(DailyRewardProgressTest, FirstLaunchSavesThePeriodStartAndOffersTheReward) {
    EXPECT_FALSE(SaveManager::HasKey("Meta.Daily.Timer"));
    EXPECT_TRUE(CanShow());
    EXPECT_EQ(SavedMoment(), clock.LocalNowTicks());
    EXPECT_EQ(DailyRewardProgress::EarnedCount(), 0);
}

TEST_F(DailyRewardProgressTest, OncePerPeriodWithAStrictBoundary) {
    ASSERT_TRUE(CanShow());
    Collect();
    // The defaults given to Load are the opposite of the expected values, so a missing key fails
    // both checks.
    EXPECT_EQ(SaveManager::Load("Meta.Daily.CanTake", int32_t(1)), 0);
    EXPECT_EQ(SaveManager::Load("Meta.Daily.LEarnCount", int32_t(0)), 1);
    EXPECT_FALSE(CanShow());
    clock.AdvanceSeconds(kDay);  // exactly one period: still running
    EXPECT_FALSE(CanShow());
    Restart();  // the flag and timer come back from the save
    EXPECT_FALSE(CanShow());
    clock.AdvanceSeconds(1);
    EXPECT_TRUE(CanShow());
    EXPECT_EQ(SavedMoment(), clock.LocalNowTicks());  // the next period starts at this check
}

TEST_F(DailyRewardProgressTest, TheDayCountWrapsAfterTheLastDay) {
    for (int day = 1; day <= kSteps; ++day) {
        ASSERT_TRUE(CanShow()) << day;
        Collect();
        EXPECT_EQ(DailyRewardProgress::EarnedCount(), day);
        clock.AdvanceSeconds(kDay + 1);
    }
    // After the third collection the count stays at 3. Only this check, in the next period, turns
    // it back to 0.
    EXPECT_TRUE(CanShow());
    EXPECT_EQ(DailyRewardProgress::EarnedCount(), 0);  // a new cycle
}

TEST_F(DailyRewardProgressTest, AnUncollectedRewardStaysAvailable) {
    ASSERT_TRUE(CanShow());
    clock.AdvanceSeconds(3 * kDay);
    Restart();
    // Three missed days leave one reward waiting, still for the first day.
    EXPECT_TRUE(CanShow());
    EXPECT_EQ(DailyRewardProgress::EarnedCount(), 0);
}

TEST_F(DailyRewardProgressTest, AClockSetBackGrantsNothing) {
    ASSERT_TRUE(CanShow());
    Collect();
    // The factor is a double because an int times the unsigned kDay would wrap to a large positive
    // number.
    clock.AdvanceSeconds(-30.0 * kDay);
    Restart();
    EXPECT_FALSE(CanShow());
    ASSERT_NE(DailyRewardProgress::Timer(), nullptr);
    // The saved start is now 30 days ahead, so about 31 days remain: those 30 plus the one-day
    // period.
    EXPECT_GT(DailyRewardProgress::Timer()->RemainingTime(), 30 * platform::kTicksPerDay);
}

TEST_F(DailyRewardProgressTest, ADamagedTimerRestartsThePeriodWithoutAReward) {
    // The samples are text that is not JSON, a string where the number belongs, and an array in
    // place of the object.
    for (const char* damaged : {"not json", "{\"DataForSerializable\": \"soon\"}", "[1, 2]"}) {
        ASSERT_TRUE(CanShow());
        Collect();
        SaveManager::Save("Meta.Daily.Timer", std::string(damaged));
        Restart();
        platform::LogCapture log;
        EXPECT_FALSE(CanShow()) << damaged;
        EXPECT_EQ(log.Count(platform::LogLevel::Warning), 1u) << damaged;
        EXPECT_EQ(SavedMoment(), clock.LocalNowTicks()) << damaged;  // readable again
        // The repaired period has to run out, or the CanShow at the top of the next round would
        // fail.
        clock.AdvanceSeconds(kDay + 1);
    }
}

}  // namespace

#pragma once
// The stored progress of the daily reward: whether the current period's reward waits to be
// collected ("Meta.Daily.CanTake", int, default 1), how many days of the current cycle were
// collected ("Meta.Daily.LEarnCount", int, default 0) and the start of the current period
// ("Meta.Daily.Timer", a RealTimeTimer moment).
//
// A period starts when a check finds the previous one elapsed (not when the reward is taken); an
// uncollected reward stays available. The can-earn flag is cached and the timer kept for the whole
// application run, shared by every daily reward popup and by the popup graph's check.
// Main thread only.
#include <cstdint>
#include <memory>
#include <optional>

#include "ui/daily/RealTimeTimer.h"

namespace ui {

class DailyRewardProgress {
public:
    static constexpr const char* PREFS_TIMER_KEY = "Meta.Daily.Timer";
    static constexpr const char* PREFS_CAN_EARN_KEY = "Meta.Daily.CanTake";
    static constexpr const char* PREFS_LAST_EARN_COUNT_KEY = "Meta.Daily.LEarnCount";

    // The cached saved flag (loaded on first read); writing caches and saves 1 or 0.
    static bool CanEarn();
    static void SetCanEarn(bool value);

    // On first use creates the timer with `periodSeconds` (fixed from then on for the run). When
    // the period elapsed: the reward becomes available, a new period starts now, and after a full
    // cycle (`rewardSteps` days collected) the day count returns to 0.
    static void RequestToResetBlocker(uint32_t periodSeconds, int rewardSteps);
    // RequestToResetBlocker, then CanEarn: whether the popup should open.
    static bool CanShow(uint32_t periodSeconds, int rewardSteps);

    // Collected days of the current cycle.
    static int EarnedCount();
    // Marks the current reward taken; `stepBeforeBuying` is the reward item's step before it grants.
    static void MarkEarned(int stepBeforeBuying);

    // The shared timer (null before the first RequestToResetBlocker).
    static RealTimeTimer* Timer() { return _realTimeTimer.get(); }
    // Forgets the cache and the timer, as a new run of the application would.
    static void ResetForNewRun();

private:
    static inline std::unique_ptr<RealTimeTimer> _realTimeTimer;
    static inline std::optional<bool> _canEarn;
};

}  // namespace ui

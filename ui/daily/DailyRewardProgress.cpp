/*
 * Keeps the daily reward's state in the save, with the flag and timer held in memory. CanShow
 * first lets an elapsed period renew the reward, then reads the flag; MarkEarned clears it until
 * the next period.
 */
#include "ui/daily/DailyRewardProgress.h"

#include "persistence/SaveManager.h"

namespace ui {

bool DailyRewardProgress::CanEarn() {
    if (!_canEarn) _canEarn = persistence::SaveManager::Load(PREFS_CAN_EARN_KEY, int32_t(1)) == 1;
    return *_canEarn;
}

void DailyRewardProgress::SetCanEarn(bool value) {
    _canEarn = value;
    persistence::SaveManager::Save(PREFS_CAN_EARN_KEY, int32_t(value ? 1 : 0));
}

void DailyRewardProgress::RequestToResetBlocker(uint32_t periodSeconds, int rewardSteps) {
    if (!_realTimeTimer) _realTimeTimer = std::make_unique<RealTimeTimer>(PREFS_TIMER_KEY, periodSeconds);
    if (!_realTimeTimer->IsTimeOut()) return;
    SetCanEarn(true);
    _realTimeTimer->ResetTimerToNow();
    // The count wraps when a new period begins, not on the last collection: with 7 steps,
    // MarkEarned(6) stores 7, which stays until the next elapsed period sets it to 0.
    if (EarnedCount() >= rewardSteps) persistence::SaveManager::Save(PREFS_LAST_EARN_COUNT_KEY, int32_t(0));
}

bool DailyRewardProgress::CanShow(uint32_t periodSeconds, int rewardSteps) {
    RequestToResetBlocker(periodSeconds, rewardSteps);
    return CanEarn();
}

int DailyRewardProgress::EarnedCount() { return persistence::SaveManager::Load(PREFS_LAST_EARN_COUNT_KEY, int32_t(0)); }

void DailyRewardProgress::MarkEarned(int stepBeforeBuying) {
    SetCanEarn(false);
    persistence::SaveManager::Save(PREFS_LAST_EARN_COUNT_KEY, int32_t(stepBeforeBuying + 1));
}

void DailyRewardProgress::ResetForNewRun() {
    _realTimeTimer.reset();
    _canEarn.reset();
}

}  // namespace ui

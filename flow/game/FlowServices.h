#pragma once
// What the flows need from the screen and sound modules, in one place: the delays before the
// end-of-level popups (PopupsConfig.AfterWin / AfterLose; 3 seconds each when the configuration
// is missing), the effect sounds and the win popup request with its reward.
namespace meta {
class InGameEarnedCurrency;
}

namespace flow::services {

float AfterWinDelay();
float AfterLoseDelay();
void PlaySoundFx(const char* key);
// Publishes PopupsEnum.OpenWinPopup with earned->GenerateReward() as payload; without a counter
// (none set up in the scene) the argument-less form, which the screen opens without a reward.
void RequestWinPopup(meta::InGameEarnedCurrency* earned);

}  // namespace flow::services

#pragma once
// What the flows need from the screen and sound modules, in one place: the delays before the
// end-of-level popups (PopupsConfig.AfterWin / AfterLose; 3 seconds each when the configuration
// is missing) and the effect sounds.
namespace flow::services {

float AfterWinDelay();
float AfterLoseDelay();
void PlaySoundFx(const char* key);

}  // namespace flow::services

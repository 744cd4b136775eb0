#pragma once
// What the flows need from the screen, sound and economy modules, in one place: the delays
// before the end-of-level popups, the effect sounds and the level reward. Until those modules
// are present the delays are the popup configuration's defaults (3 seconds each) and sounds are
// not played.
namespace flow::services {

float AfterWinDelay();
float AfterLoseDelay();
void PlaySoundFx(const char* key);

}  // namespace flow::services

#pragma once
// Haptic feedback of level play: a unit hit by a trap is light, a unit's death medium, a lost
// level hard. Goes through VibrationManager; a content folder without a vibration configuration
// logs one warning per content folder and feels nothing (level play goes on).
#include "audio/vibration/VibrationType.h"

namespace gameplay {

class HapticFeedback {
public:
    static void UnitHit() { Play(audio::VibrationType::Light); }
    static void UnitDied() { Play(audio::VibrationType::Medium); }
    static void LevelLost() { Play(audio::VibrationType::Hard); }

private:
    static void Play(audio::VibrationType type);
};

}  // namespace gameplay

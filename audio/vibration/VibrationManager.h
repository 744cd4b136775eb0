#pragma once
// The game's entry point for haptic feedback: forwards to the service chosen by VibrationConfig,
// looked up on every call. Game code never sees the implementation. A missing configuration
// throws (as every configuration lookup does); a configuration without a service does nothing.
#include "audio/vibration/IVibrationService.h"
#include "audio/vibration/VibrationType.h"

namespace audio {

class VibrationManager {
public:
    static IVibrationService* GlobalService();
    static void VibrateLight();
    static void VibrateMedium();
    static void VibrateHard();
    static void CancelAll();
    // Light, Medium, Hard to the matching call; any other value does nothing.
    static void Vibrate(VibrationType type);
};

}  // namespace audio

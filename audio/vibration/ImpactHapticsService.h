#pragma once
// The strengths as impact haptics of the haptic-feedback presets; no plain vibration stands in
// where a kind cannot play.
//
//     "Service": {"$type": "ImpactHapticsService", "_light": "LightImpact", "_medium": "MediumImpact", "_hard": "HeavyImpact"}
#include "audio/vibration/IVibrationService.h"
#include "platform/haptics/Haptics.h"

namespace audio {

class ImpactHapticsService final : public IVibrationService {
public:
    void VibrateLight() override;
    void VibrateMedium() override;
    void VibrateHard() override;
    void CancelAll() override;
    void VisitFields(platform::FieldVisitor& v) override;

private:
    platform::HapticKind _light = platform::HapticKind::LightImpact;
    platform::HapticKind _medium = platform::HapticKind::MediumImpact;
    platform::HapticKind _hard = platform::HapticKind::HeavyImpact;
};

}  // namespace audio

#pragma once
// Plain vibrations of the device for a configured number of milliseconds per strength. The
// durations have no default: the configuration data sets them (a missing one vibrates 0 ms).
//
//     "Service": {"$type": "SimpleVibrationService", "_lightDuration": 20, "_mediumDuration": 40, "_hardDuration": 80}
#include <cstdint>

#include "audio/vibration/IVibrationService.h"

namespace audio {

class SimpleVibrationService final : public IVibrationService {
public:
    // Opens the device's vibrator once (its info line about a missing device comes here).
    SimpleVibrationService();

    void VibrateLight() override;
    void VibrateMedium() override;
    void VibrateHard() override;
    void CancelAll() override;
    void VisitFields(platform::FieldVisitor& v) override;

    int64_t LightDuration() const { return _lightDuration; }
    int64_t MediumDuration() const { return _mediumDuration; }
    int64_t HardDuration() const { return _hardDuration; }

private:
    int64_t _lightDuration = 0;
    int64_t _mediumDuration = 0;
    int64_t _hardDuration = 0;
};

}  // namespace audio

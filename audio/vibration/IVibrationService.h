#pragma once
// One implementation of haptic feedback, chosen by VibrationConfig. Plain serialisable object
// (content: {"$type": "SimpleVibrationService", ...}).
namespace platform {
class FieldVisitor;
}

namespace audio {

class IVibrationService {
public:
    virtual ~IVibrationService() = default;
    virtual void VibrateLight() = 0;
    virtual void VibrateMedium() = 0;
    virtual void VibrateHard() = 0;
    virtual void CancelAll() = 0;
    virtual void VisitFields(platform::FieldVisitor&) {}
};

}  // namespace audio

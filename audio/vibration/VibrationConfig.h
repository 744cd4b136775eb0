#pragma once
// Which vibration implementation the game uses (Configs/VibrationConfig.json):
//
//     { "Service": {"$type": "SimpleVibrationService", "_lightDuration": 20, ...} }
//
// A new asset has no service (VibrationManager then does nothing).
#include <memory>

#include "audio/vibration/IVibrationService.h"
#include "framework/config/ObjectConfig.h"

namespace audio {

class VibrationConfig final : public framework::ObjectConfig<VibrationConfig> {
public:
    VibrationConfig();
    ~VibrationConfig() override;
    IVibrationService* Service() const { return _service.get(); }
    void VisitFields(platform::FieldVisitor& v) override;

private:
    std::unique_ptr<IVibrationService> _service;
};

}  // namespace audio

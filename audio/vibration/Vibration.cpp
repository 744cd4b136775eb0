/*
 * Carries a request for a light, medium or hard vibration from game code to the haptics layer.
 * VibrationManager holds no state: a call fetches the service from the current configuration and
 * is dropped when there is none. One service sends a strength with a duration in milliseconds, the
 * other plays a configured haptic kind, and both cancel through the same Haptics call. The
 * registrations at the end connect the types to the configuration data.
 */
#include "audio/vibration/ImpactHapticsService.h"
#include "audio/vibration/SimpleVibrationService.h"
#include "audio/vibration/VibrationConfig.h"
#include "audio/vibration/VibrationManager.h"
#include "platform/core/Engine.h"
#include "platform/reflect/FieldVisitor.h"
#include "platform/reflect/TypeRegistry.h"

namespace audio {

using platform::Haptics;
using platform::HapticStrength;

SimpleVibrationService::SimpleVibrationService() {
    // The backend is touched only while an engine exists, so the service can also be constructed
    // without one.
    if (platform::Engine::HasCurrent()) Haptics::Backend();
}
void SimpleVibrationService::VibrateLight() { Haptics::Vibrate(HapticStrength::Light, _lightDuration); }
void SimpleVibrationService::VibrateMedium() { Haptics::Vibrate(HapticStrength::Medium, _mediumDuration); }
void SimpleVibrationService::VibrateHard() { Haptics::Vibrate(HapticStrength::Hard, _hardDuration); }
void SimpleVibrationService::CancelAll() { Haptics::Cancel(); }
void SimpleVibrationService::VisitFields(platform::FieldVisitor& v) {
    // These strings are the keys in the configuration data. After a rename, existing files no
    // longer match and the duration stays 0.
    v.Field("_lightDuration", _lightDuration);
    v.Field("_mediumDuration", _mediumDuration);
    v.Field("_hardDuration", _hardDuration);
}

void ImpactHapticsService::VibrateLight() { Haptics::Play(_light); }
void ImpactHapticsService::VibrateMedium() { Haptics::Play(_medium); }
void ImpactHapticsService::VibrateHard() { Haptics::Play(_hard); }
void ImpactHapticsService::CancelAll() { Haptics::Cancel(); }
void ImpactHapticsService::VisitFields(platform::FieldVisitor& v) {
    v.Field("_light", _light);
    v.Field("_medium", _medium);
    v.Field("_hard", _hard);
}

VibrationConfig::VibrationConfig() = default;
VibrationConfig::~VibrationConfig() = default;
void VibrationConfig::VisitFields(platform::FieldVisitor& v) { v.Field("Service", _service); }

IVibrationService* VibrationManager::GlobalService() {
    // The configuration owns the service through a unique_ptr, so callers must not delete the
    // returned pointer.
    VibrationConfig* config = VibrationConfig::Instance();
    return config ? config->Service() : nullptr;
}
void VibrationManager::VibrateLight() {
    if (IVibrationService* s = GlobalService()) s->VibrateLight();
}
void VibrationManager::VibrateMedium() {
    if (IVibrationService* s = GlobalService()) s->VibrateMedium();
}
void VibrationManager::VibrateHard() {
    if (IVibrationService* s = GlobalService()) s->VibrateHard();
}
void VibrationManager::CancelAll() {
    if (IVibrationService* s = GlobalService()) s->CancelAll();
}
void VibrationManager::Vibrate(VibrationType type) {
    // Goes through the static calls above, so the check for a missing service applies here too. A
    // new strength needs a case here and an entry in the enum registration below.
    switch (type) {
        case VibrationType::Light: VibrateLight(); break;
        case VibrationType::Medium: VibrateMedium(); break;
        case VibrationType::Hard: VibrateHard(); break;
    }
}

}  // namespace audio

SQUAD_CONFIG(audio::VibrationConfig);
// A further implementation needs its own line like these two.
SQUAD_REGISTER_POLYMORPHIC(audio::IVibrationService, audio::SimpleVibrationService);
SQUAD_REGISTER_POLYMORPHIC(audio::IVibrationService, audio::ImpactHapticsService);
SQUAD_REGISTER_ENUM(audio::VibrationType, {audio::VibrationType::Light, "Light"},
                    {audio::VibrationType::Medium, "Medium"}, {audio::VibrationType::Hard, "Hard"});

/*
 * Forwards static haptics calls to the current engine's service, which opens its backend on first
 * use and then keeps it. Play turns a kind into a strength and duration through PulseOf and goes
 * through Vibrate like a direct call. The recording backend only stores the calls with their time.
 */
#include "platform/haptics/Haptics.h"

#include "platform/core/Time.h"
#include "platform/reflect/TypeRegistry.h"

namespace platform {

void RecordingHapticsBackend::Vibrate(HapticStrength strength, int64_t durationMs) {
    records_.push_back({false, strength, durationMs, Time::UnscaledTime()});
}

// Light and 0 are fillers; the true flag marks the entry as a cancel.
void RecordingHapticsBackend::Cancel() { records_.push_back({true, HapticStrength::Light, 0, Time::UnscaledTime()}); }

IHapticsBackend& HapticsService::Backend() {
    // A backend given to SetBackend beforehand is kept and the setting is not consulted. Setting
    // null makes the next call open one again.
    if (!backend_) {
        if (engine_.Settings().hapticsOutput == HapticsOutput::Device)
            backend_ = OpenDeviceHaptics();
        else
            backend_ = std::make_unique<RecordingHapticsBackend>();
    }
    return *backend_;
}

void Haptics::Vibrate(HapticStrength strength, int64_t durationMs) { Backend().Vibrate(strength, durationMs); }
// Kinds of equal strength differ by length: Success and Warning are both medium, at 80 and 120 ms.
HapticPulse PulseOf(HapticKind kind) {
    switch (kind) {
        case HapticKind::Selection: return {HapticStrength::Light, 10};
        case HapticKind::SoftImpact: return {HapticStrength::Light, 15};
        case HapticKind::LightImpact: return {HapticStrength::Light, 20};
        case HapticKind::MediumImpact: return {HapticStrength::Medium, 40};
        case HapticKind::Success: return {HapticStrength::Medium, 80};
        case HapticKind::Warning: return {HapticStrength::Medium, 120};
        case HapticKind::HeavyImpact: return {HapticStrength::Hard, 60};
        case HapticKind::RigidImpact: return {HapticStrength::Hard, 30};
        case HapticKind::Failure: return {HapticStrength::Hard, 150};
    }
    // Reached only by a value outside the enumeration; gives a pulse of zero length.
    return {HapticStrength::Light, 0};
}

void Haptics::Play(HapticKind kind) {
    HapticPulse pulse = PulseOf(kind);
    Vibrate(pulse.strength, pulse.durationMs);
}
void Haptics::Cancel() { Backend().Cancel(); }
IHapticsBackend& Haptics::Backend() { return Engine::Current().Service<HapticsService>().Backend(); }
void Haptics::SetBackend(std::unique_ptr<IHapticsBackend> backend) {
    Engine::Current().Service<HapticsService>().SetBackend(std::move(backend));
}
// Goes through Backend(), so asking can itself open the backend. The cast gives null for another
// type.
const RecordingHapticsBackend* Haptics::Recording() { return dynamic_cast<const RecordingHapticsBackend*>(&Backend()); }

}  // namespace platform

SQUAD_REGISTER_ENUM(platform::HapticKind, {platform::HapticKind::Selection, "Selection"},
                    {platform::HapticKind::Success, "Success"}, {platform::HapticKind::Warning, "Warning"},
                    {platform::HapticKind::Failure, "Failure"}, {platform::HapticKind::LightImpact, "LightImpact"},
                    {platform::HapticKind::MediumImpact, "MediumImpact"},
                    {platform::HapticKind::HeavyImpact, "HeavyImpact"},
                    {platform::HapticKind::RigidImpact, "RigidImpact"}, {platform::HapticKind::SoftImpact, "SoftImpact"});

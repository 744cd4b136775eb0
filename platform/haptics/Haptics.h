#pragma once
// The engine's haptics: vibrations of three strengths with a duration, and a cancel of whatever
// vibrates. The backend is the engine's setting (EngineSettings::hapticsOutput), opened on first use:
// - recording (the default): every vibration and cancel is kept with the engine's unscaled time,
//   so tests and headless runs read back what the game asked for;
// - device (windowed runs): the rumble of the first connected game controller. Without one the
//   calls are accepted and do nothing; one info line says so when the backend opens, not per call.
// Reach it through the static facade Haptics (forwards to the current engine). Main thread only.
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/core/Engine.h"

namespace platform {

enum class HapticStrength { Light = 0, Medium = 1, Hard = 2 };

// The preset kinds of a haptic-feedback package, played as a vibration of a fixed strength and
// length (see Haptics::Play): impacts from soft to rigid, and notification-like patterns.
enum class HapticKind { Selection, Success, Warning, Failure, LightImpact, MediumImpact, HeavyImpact, RigidImpact, SoftImpact };

struct HapticPulse {
    HapticStrength strength;
    int64_t durationMs;
};
// What a kind plays: LightImpact is a light 20 ms, MediumImpact a medium 40 ms, HeavyImpact a hard 60 ms.
HapticPulse PulseOf(HapticKind kind);

class IHapticsBackend {
public:
    virtual ~IHapticsBackend() = default;
    virtual std::string_view Name() const = 0;
    // Starts a vibration of `durationMs` milliseconds, replacing one that runs.
    virtual void Vibrate(HapticStrength strength, int64_t durationMs) = 0;
    // Stops a running vibration; nothing when none runs.
    virtual void Cancel() = 0;
};

// One call the recording backend kept: a vibration, or a cancel (`cancel` true, no strength).
struct HapticRecord {
    bool cancel = false;
    HapticStrength strength = HapticStrength::Light;
    int64_t durationMs = 0;
    double unscaledTime = 0;  // the engine's unscaled time of the call
};

class RecordingHapticsBackend final : public IHapticsBackend {
public:
    std::string_view Name() const override { return "recording"; }
    void Vibrate(HapticStrength strength, int64_t durationMs) override;
    void Cancel() override;
    const std::vector<HapticRecord>& Records() const { return records_; }
    void Clear() { records_.clear(); }

private:
    std::vector<HapticRecord> records_;
};

// Accepts every call and does nothing (no device to vibrate).
class NullHapticsBackend final : public IHapticsBackend {
public:
    std::string_view Name() const override { return "none"; }
    void Vibrate(HapticStrength, int64_t) override {}
    void Cancel() override {}
};

// Opens the device backend: a game controller's rumble, or a NullHapticsBackend (with one info
// line) when no controller with rumble is connected.
std::unique_ptr<IHapticsBackend> OpenDeviceHaptics();

// The per-engine state: the open backend.
class HapticsService final : public EngineService {
public:
    explicit HapticsService(Engine& engine) : engine_(engine) {}
    IHapticsBackend& Backend();
    void SetBackend(std::unique_ptr<IHapticsBackend> backend) { backend_ = std::move(backend); }

private:
    Engine& engine_;
    std::unique_ptr<IHapticsBackend> backend_;
};

class Haptics {
public:
    static void Vibrate(HapticStrength strength, int64_t durationMs);
    static void Play(HapticKind kind);
    static void Cancel();
    static IHapticsBackend& Backend();
    // Replaces the current engine's backend (tests and tools).
    static void SetBackend(std::unique_ptr<IHapticsBackend> backend);
    // The recording backend of the current engine, or null when another backend is in use.
    static const RecordingHapticsBackend* Recording();
};

}  // namespace platform

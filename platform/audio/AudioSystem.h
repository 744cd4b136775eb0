#pragma once
// The engine's audio service: owns the backend, plays voices for audio sources, forgets voices
// that ended once per frame, and holds the listener's volume and pause.
//
// Backend choice is the engine's setting (EngineSettings::audioOutput), read when the first voice
// starts:
// - headless (the default): no output; voices are timed by the engine's *unscaled* time, like a
//   real device, which keeps playing while the time scale is 0. Tests and headless runs rely on
//   this: a 0.5 s clip started at unscaled time t plays until t + 0.5; a loop never ends.
// - device (UseDevice(), for windowed runs): SDL2_mixer output, opened on first use; when the
//   device cannot open, one warning is logged and this system uses the headless backend.
// Get it with Engine::Current().RequireSystem<AudioSystem>(). Main thread only.
#include <memory>
#include <string_view>
#include <unordered_map>

#include "platform/audio/AudioBackend.h"
#include "platform/core/Engine.h"

namespace platform {

class AudioSystem : public EngineSystem {
public:
    AudioSystem();
    ~AudioSystem() override;

    // The current engine's backend choice, for audio systems that have not opened a backend yet.
    static void UseHeadless();
    static void UseDevice();
    static bool DeviceRequested();

    // Replaces the backend now (voices of the old one are dropped); for tests and tools.
    void SetBackend(std::unique_ptr<IAudioBackend> backend);
    // The backend, opened on first call with the process-wide choice.
    IAudioBackend& Backend();
    std::string_view BackendName() { return Backend().Name(); }

    // Voices: `volume` is the source's own (mute already applied); the listener volume is applied
    // here. A voice started while the listener is paused starts paused.
    VoiceId Start(const AudioClipPtr& clip, VoiceParams params);
    void Stop(VoiceId voice);
    void SetVolume(VoiceId voice, float volume);
    void SetPitch(VoiceId voice, float pitch);
    void SetLoop(VoiceId voice, bool loop);
    void SetPaused(VoiceId voice, bool paused);  // the source's own pause
    bool IsPlaying(VoiceId voice);
    bool IsPaused(VoiceId voice);                // by its source (listener pause aside)
    double Position(VoiceId voice);

    // The listener: a volume over every voice (0..1) and a pause of every voice.
    void SetListenerVolume(float volume);
    float ListenerVolume() const { return listenerVolume_; }
    void SetListenerPaused(bool paused);
    bool ListenerPaused() const { return listenerPaused_; }

    void OnPhase(FramePhase phase) override;

private:
    struct VoiceState {
        float volume = 1;
        bool paused = false;
    };
    void ApplyPause(VoiceId voice, const VoiceState& state);
    float Heard(float volume) const;  // a voice's own volume (clamped to 0 … 1) times the listener's

    std::unique_ptr<IAudioBackend> backend_;
    std::unordered_map<VoiceId, VoiceState> voices_;  // what the sources asked for
    float listenerVolume_ = 1;
    bool listenerPaused_ = false;
};

}  // namespace platform

#pragma once
// A backend with no output whose voices are timed by a clock given to it (the engine's unscaled
// time in AudioSystem), so that whether a voice plays and when it ends is exact and repeatable:
// a 0.5 s clip started at t plays while the clock is below t + 0.5 / pitch; a loop never ends.
#include <functional>
#include <unordered_map>

#include "platform/audio/AudioBackend.h"

namespace platform {

class HeadlessAudioBackend : public IAudioBackend {
public:
    // `clock` returns seconds; it must never run backwards.
    explicit HeadlessAudioBackend(std::function<double()> clock);

    std::string_view Name() const override { return "headless"; }
    VoiceId Start(const AudioClipPtr& clip, const VoiceParams& params) override;
    void Stop(VoiceId voice) override;
    void SetVolume(VoiceId voice, float volume) override;
    void SetPitch(VoiceId voice, float pitch) override;
    void SetLoop(VoiceId voice, bool loop) override;
    void SetPaused(VoiceId voice, bool paused) override;
    bool IsPlaying(VoiceId voice) const override;
    bool IsPaused(VoiceId voice) const override;
    double Position(VoiceId voice) const override;
    void Advance() override;
    int ActiveVoices() const override { return int(voices_.size()); }

    // The volume a voice was last given (tests check what would be heard); -1 for unknown voices.
    float VolumeOf(VoiceId voice) const;

private:
    struct Voice {
        AudioClipPtr clip;
        VoiceParams params;
        double played = 0;      // clip seconds played up to `since`
        double since = 0;       // clock reading when `played` was last brought up to date
        bool paused = false;
    };
    // Brings `played` up to the clock so that pitch and pause changes apply from now on.
    void Settle(Voice& voice) const;
    double Played(const Voice& voice) const;
    bool Ended(const Voice& voice) const;

    std::function<double()> clock_;
    std::unordered_map<VoiceId, Voice> voices_;
    VoiceId next_ = 1;
};

}  // namespace platform

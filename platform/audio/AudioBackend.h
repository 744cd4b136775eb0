#pragma once
// Where voices actually sound. A voice is one playback of one clip; a backend starts, changes and
// stops voices and reports whether each still plays. Two implementations: DeviceAudioBackend
// (SDL2_mixer, real output) and HeadlessAudioBackend (no output, timed by the engine's clock).
// Owned by AudioSystem; main thread only.
#include <cstdint>
#include <string_view>

#include "platform/audio/AudioClip.h"

namespace platform {

// 0 never names a voice.
using VoiceId = uint32_t;

struct VoiceParams {
    float volume = 1;   // 0..1, after mute and the listener volume were applied
    float pitch = 1;    // playback speed factor; the device backend plays at normal speed
    bool loop = false;  // a looping voice plays until stopped
};

class IAudioBackend {
public:
    virtual ~IAudioBackend() = default;
    virtual std::string_view Name() const = 0;

    // Starts a voice from the beginning; returns 0 when the clip cannot be played.
    virtual VoiceId Start(const AudioClipPtr& clip, const VoiceParams& params) = 0;
    virtual void Stop(VoiceId voice) = 0;
    virtual void SetVolume(VoiceId voice, float volume) = 0;
    virtual void SetPitch(VoiceId voice, float pitch) = 0;
    virtual void SetLoop(VoiceId voice, bool loop) = 0;
    virtual void SetPaused(VoiceId voice, bool paused) = 0;
    // True while the voice sounds: started, not stopped, not paused and not at its end.
    virtual bool IsPlaying(VoiceId voice) const = 0;
    virtual bool IsPaused(VoiceId voice) const = 0;
    // Seconds into the clip (wraps for loops); 0 for unknown voices.
    virtual double Position(VoiceId voice) const = 0;
    // Once per frame: forgets voices that have ended.
    virtual void Advance() = 0;
    virtual int ActiveVoices() const = 0;
};

}  // namespace platform

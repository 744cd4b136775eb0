#pragma once
// Real output through SDL2_mixer: one mixer channel per voice (more channels are allocated when
// all are busy), loops through the mixer's loop count, volume per channel. Clips are decoded on
// first play and kept until the backend closes. Pitch is not supported by the mixer: voices play
// at normal speed. Turning looping on or off applies from the next Start.
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/audio/AudioBackend.h"

struct Mix_Chunk;

namespace platform {

class DeviceAudioBackend : public IAudioBackend {
public:
    DeviceAudioBackend();
    ~DeviceAudioBackend() override;
    DeviceAudioBackend(const DeviceAudioBackend&) = delete;
    DeviceAudioBackend& operator=(const DeviceAudioBackend&) = delete;

    // Opens the audio device (SDL's audio driver choice, SDL_AUDIODRIVER respected). On failure
    // returns false and leaves the reason in `error`; the backend then plays nothing.
    bool Open(std::string& error);
    bool IsOpen() const { return open_; }

    std::string_view Name() const override { return "device"; }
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

private:
    struct Voice {
        int channel = -1;
        AudioClipPtr clip;
        VoiceParams params;
        double startedAt = 0;   // seconds of the device clock
        double pausedAt = -1;   // device clock when paused, -1 while running
        double pausedFor = 0;   // total seconds spent paused
    };
    struct Decoded {
        AudioClipPtr clip;          // keeps the key alive as long as the chunk
        Mix_Chunk* chunk = nullptr;
        std::vector<uint8_t> silence;  // backing store of generated clips
    };
    Mix_Chunk* ChunkFor(const AudioClipPtr& clip);
    const Voice* Live(VoiceId voice) const;  // the voice while its channel is still its own
    static double Now();

    bool open_ = false;
    bool subsystem_ = false;
    bool mixerInit_ = false;
    std::unordered_map<const AudioClip*, Decoded> chunks_;
    std::unordered_map<VoiceId, Voice> voices_;
    std::vector<VoiceId> channelOwner_;
    VoiceId next_ = 1;
};

}  // namespace platform

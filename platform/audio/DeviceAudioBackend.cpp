/*
 * Plays each voice on an SDL_mixer channel and keeps its own clock-based record of when it started
 * and how long it was paused. Channels are reused, so channelOwner_ maps each channel to the voice
 * that last claimed it, and Live checks that claim before a channel is touched on behalf of an id.
 * Open must succeed before Start yields voices. Start decodes through the chunks_ cache, and
 * Advance removes voices whose channel has finished or gone to another voice.
 */
#include "platform/audio/detail/DeviceAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"

namespace platform {

namespace {
constexpr int kInitialChannels = 16;
constexpr int kFrequency = 44100;
constexpr int kChunkSize = 1024;

// Maps 0..1 to the mixer's integer scale, where MIX_MAX_VOLUME is 128: 0.5 gives 64, and values
// outside the range are clamped first.
int MixerVolume(float volume) { return int(std::lround(std::clamp(volume, 0.f, 1.f) * MIX_MAX_VOLUME)); }
}  // namespace

DeviceAudioBackend::DeviceAudioBackend() = default;

// Tears down in reverse order of Open. Channels are halted before their chunks are freed, and
// chunks are freed while the mixer is still open. The separate flags let a backend whose Open
// failed halfway release just what it acquired.
DeviceAudioBackend::~DeviceAudioBackend() {
    if (open_) {
        Mix_HaltChannel(-1);
        for (auto& [key, decoded] : chunks_) Mix_FreeChunk(decoded.chunk);
        chunks_.clear();
        Mix_CloseAudio();
    }
    if (mixerInit_) Mix_Quit();
    if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

double DeviceAudioBackend::Now() { return double(SDL_GetTicks64()) / 1000.0; }

bool DeviceAudioBackend::Open(std::string& error) {
    if (open_) return true;
    // The flag survives a later failure, so another Open call doesn't initialize the subsystem
    // twice and unbalance the single quit in the destructor.
    if (!subsystem_) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            error = SDL_GetError();
            return false;
        }
        subsystem_ = true;
    }
    if (!mixerInit_) {
        Mix_Init(MIX_INIT_OGG);  // decoders may be built in; a failure here is not fatal
        mixerInit_ = true;
    }
    if (Mix_OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, 2, kChunkSize) != 0) {
        error = Mix_GetError();
        return false;
    }
    Mix_AllocateChannels(kInitialChannels);
    channelOwner_.assign(kInitialChannels, 0);
    open_ = true;
    return true;
}

// Returns the cached chunk for a clip or builds it: decoded from the file when the clip has a
// path, otherwise silence of the clip's length. Failures are not cached, so the next Start of that
// clip tries again.
Mix_Chunk* DeviceAudioBackend::ChunkFor(const AudioClipPtr& clip) {
    if (auto it = chunks_.find(clip.get()); it != chunks_.end()) return it->second.chunk;
    Decoded decoded;
    decoded.clip = clip;
    if (!clip->Path().empty()) {
        decoded.chunk = Mix_LoadWAV(clip->Path().c_str());
        if (!decoded.chunk) {
            Log::Error("Audio clip " + clip->Path() + " cannot be decoded: " + Mix_GetError());
            return nullptr;
        }
    } else {
        int frequency = 0, channels = 0;
        Uint16 format = 0;
        Mix_QuerySpec(&frequency, &format, &channels);
        // Sized in the format the device actually opened with. For example, 0.5 s at 44100 Hz in
        // 16-bit stereo is 22050 * 2 * 2 = 88200 bytes. Whole sample frames are counted first, so
        // the buffer never ends inside one.
        size_t bytes = size_t(std::max(0.0, clip->Length()) * frequency) * size_t(channels) *
                       size_t(SDL_AUDIO_BITSIZE(format) / 8);
        decoded.silence.assign(std::max<size_t>(bytes, 4), 0);
        // The chunk points into this buffer without copying it, so the vector must live as long as
        // the chunk. Moving decoded into the map below keeps the same heap storage, and the
        // pointer stays valid.
        decoded.chunk = Mix_QuickLoad_RAW(decoded.silence.data(), Uint32(decoded.silence.size()));
        if (!decoded.chunk) return nullptr;
    }
    Mix_Chunk* chunk = decoded.chunk;
    chunks_.emplace(clip.get(), std::move(decoded));
    return chunk;
}

VoiceId DeviceAudioBackend::Start(const AudioClipPtr& clip, const VoiceParams& params) {
    if (!open_ || !clip) return 0;
    Mix_Chunk* chunk = ChunkFor(clip);
    if (!chunk) return 0;
    SDL_LockAudio();  // the volume is set before the mixer's next pass hears the channel
    // Channel -1 asks for any free one; a loop count of -1 repeats forever and 0 plays once.
    int channel = Mix_PlayChannel(-1, chunk, params.loop ? -1 : 0);
    if (channel < 0) {
        // Called with -1 this only reads the channel count. Doubling it (16 to 32) leaves running
        // channels alone, and channelOwner_ grows with it so each channel has a slot.
        int count = Mix_AllocateChannels(-1);
        Mix_AllocateChannels(count * 2);
        channelOwner_.resize(size_t(count) * 2, 0);
        channel = Mix_PlayChannel(-1, chunk, params.loop ? -1 : 0);
    }
    if (channel >= 0) Mix_Volume(channel, MixerVolume(params.volume));
    SDL_UnlockAudio();
    if (channel < 0) {
        Log::Warning(std::string("Audio voice cannot start: ") + Mix_GetError());
        return 0;
    }
    if (size_t(channel) >= channelOwner_.size()) channelOwner_.resize(size_t(channel) + 1, 0);
    // The channel's previous voice, if any, has ended.
    if (VoiceId old = channelOwner_[size_t(channel)]) voices_.erase(old);
    VoiceId id = next_++;
    // Id 0 means "no voice", so the counter skips it after wrapping around.
    if (next_ == 0) next_ = 1;
    channelOwner_[size_t(channel)] = id;
    voices_[id] = Voice{channel, clip, params, Now(), -1, 0};
    return id;
}

const DeviceAudioBackend::Voice* DeviceAudioBackend::Live(VoiceId voice) const {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return nullptr;
    // A finished voice can remain in voices_ after its channel was given to a newer one; acting on
    // it would then disturb the newer sound. The index is in range because channelOwner_ never
    // shrinks.
    if (channelOwner_[size_t(it->second.channel)] != voice) return nullptr;
    return &it->second;
}

void DeviceAudioBackend::Stop(VoiceId voice) {
    if (const Voice* v = Live(voice)) {
        Mix_HaltChannel(v->channel);
        // Giving up the claim keeps the slot from naming an id that is about to be erased.
        channelOwner_[size_t(v->channel)] = 0;
    }
    voices_.erase(voice);
}

void DeviceAudioBackend::SetVolume(VoiceId voice, float volume) {
    if (const Voice* v = Live(voice)) {
        Mix_Volume(v->channel, MixerVolume(volume));
        voices_[voice].params.volume = volume;
    }
}

void DeviceAudioBackend::SetPitch(VoiceId voice, float pitch) {
    if (Live(voice)) voices_[voice].params.pitch = pitch;
}

void DeviceAudioBackend::SetLoop(VoiceId voice, bool loop) {
    if (Live(voice)) voices_[voice].params.loop = loop;
}

void DeviceAudioBackend::SetPaused(VoiceId voice, bool paused) {
    if (!Live(voice)) return;
    Voice& v = voices_[voice];
    // Only a real change of state counts. A second pause would otherwise overwrite pausedAt and
    // lose the time already spent paused.
    if (paused && v.pausedAt < 0) {
        Mix_Pause(v.channel);
        v.pausedAt = Now();
    } else if (!paused && v.pausedAt >= 0) {
        Mix_Resume(v.channel);
        v.pausedFor += Now() - v.pausedAt;
        v.pausedAt = -1;
    }
}

bool DeviceAudioBackend::IsPlaying(VoiceId voice) const {
    const Voice* v = Live(voice);
    // The mixer counts a paused channel as playing, hence the second test.
    return v && Mix_Playing(v->channel) && !Mix_Paused(v->channel);
}

bool DeviceAudioBackend::IsPaused(VoiceId voice) const {
    const Voice* v = Live(voice);
    return v && Mix_Playing(v->channel) && Mix_Paused(v->channel);
}

double DeviceAudioBackend::Position(VoiceId voice) const {
    const Voice* v = Live(voice);
    if (!v || v->clip->Length() <= 0) return 0;
    // While paused the clock is frozen at pausedAt. A voice started at 10 with 2 s of earlier
    // pauses is at 3 s when the clock reads 15; for a 2 s clip that gives 1 if looping and 2 if
    // not.
    double end = v->pausedAt >= 0 ? v->pausedAt : Now();
    double played = end - v->startedAt - v->pausedFor;
    return v->params.loop ? std::fmod(played, v->clip->Length()) : std::min(played, v->clip->Length());
}

void DeviceAudioBackend::Advance() {
    std::erase_if(voices_, [this](const auto& entry) {
        int channel = entry.second.channel;
        bool own = channelOwner_[size_t(channel)] == entry.first;
        bool ended = !own || !Mix_Playing(channel);
        // The slot is cleared only if this voice still owns it; otherwise the newer voice on that
        // channel would lose its claim.
        if (ended && own) channelOwner_[size_t(channel)] = 0;
        return ended;
    });
}

}  // namespace platform

/*
 * Passes voice requests from audio sources to one backend, which is created when first needed. The
 * volume and pause each source asked for stay in voices_, apart from the listener's, so either
 * side can change and the effective value be worked out again: volumes multiply, pauses combine
 * with "or". OnPhase advances the backend once per frame and then drops the ids it no longer plays
 * or holds.
 */
#include "platform/audio/AudioSystem.h"

#include <algorithm>
#include <string>

#include "platform/audio/HeadlessAudioBackend.h"
#include "platform/audio/detail/DeviceAudioBackend.h"
#include "platform/core/Log.h"

namespace platform {

AudioSystem::AudioSystem() = default;
AudioSystem::~AudioSystem() = default;

void AudioSystem::UseHeadless() { Engine::Current().Settings().audioOutput = AudioOutput::Headless; }
void AudioSystem::UseDevice() { Engine::Current().Settings().audioOutput = AudioOutput::Device; }
bool AudioSystem::DeviceRequested() {
    return Engine::HasCurrent() && Engine::Current().Settings().audioOutput == AudioOutput::Device;
}

void AudioSystem::SetBackend(std::unique_ptr<IAudioBackend> backend) {
    backend_ = std::move(backend);
    // Ids come from the backend that issued them; kept entries could match unrelated voices of the
    // new one.
    voices_.clear();
}

IAudioBackend& AudioSystem::Backend() {
    if (backend_) return *backend_;
    if (DeviceRequested()) {
        auto device = std::make_unique<DeviceAudioBackend>();
        std::string error;
        // If opening fails, the half-opened device is destroyed at the end of this block, and its
        // destructor releases whatever it had acquired.
        if (device->Open(error)) {
            backend_ = std::move(device);
            return *backend_;
        }
        // Reported once: the choice sticks for the life of this system.
        Log::Warning("Audio device cannot open (" + error + "); sound continues without output");
    }
    // The engine's unscaled clock: sound keeps time while the game is paused by the time scale.
    backend_ = std::make_unique<HeadlessAudioBackend>([] {
        return Engine::HasCurrent() ? Engine::Current().Time().unscaledTime : 0.0;
    });
    return *backend_;
}

VoiceId AudioSystem::Start(const AudioClipPtr& clip, VoiceParams params) {
    // The source's own volume is saved before params.volume is overwritten with the product, so
    // later listener changes don't compound.
    VoiceState state{params.volume, false};
    params.volume = Heard(params.volume);
    VoiceId voice = Backend().Start(clip, params);
    if (voice == 0) return 0;
    voices_[voice] = state;
    // The entry has state.paused false, so only the listener's pause holds this voice and lifting
    // it lets the voice run.
    if (listenerPaused_) ApplyPause(voice, state);
    return voice;
}

void AudioSystem::Stop(VoiceId voice) {
    if (voice == 0) return;
    Backend().Stop(voice);
    voices_.erase(voice);
}

void AudioSystem::SetVolume(VoiceId voice, float volume) {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    it->second.volume = volume;
    Backend().SetVolume(voice, Heard(volume));
}

void AudioSystem::SetPitch(VoiceId voice, float pitch) {
    if (voices_.count(voice)) Backend().SetPitch(voice, pitch);
}

void AudioSystem::SetLoop(VoiceId voice, bool loop) {
    if (voices_.count(voice)) Backend().SetLoop(voice, loop);
}

void AudioSystem::SetPaused(VoiceId voice, bool paused) {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    it->second.paused = paused;
    ApplyPause(voice, it->second);
}

// With a source volume of 1.5 and a listener volume of 0.5 the result is 0.5, since the clamp
// comes before the product.
float AudioSystem::Heard(float volume) const { return std::clamp(volume, 0.f, 1.f) * listenerVolume_; }

void AudioSystem::ApplyPause(VoiceId voice, const VoiceState& state) {
    Backend().SetPaused(voice, state.paused || listenerPaused_);
}

bool AudioSystem::IsPlaying(VoiceId voice) { return voice != 0 && Backend().IsPlaying(voice); }

bool AudioSystem::IsPaused(VoiceId voice) {
    auto it = voices_.find(voice);
    // Both tests matter: the backend also reports a voice paused when only the listener holds it,
    // and the stored flag alone would outlive the voice's end.
    return it != voices_.end() && it->second.paused && Backend().IsPaused(voice);
}

double AudioSystem::Position(VoiceId voice) { return voice == 0 ? 0 : Backend().Position(voice); }

void AudioSystem::SetListenerVolume(float volume) {
    listenerVolume_ = std::clamp(volume, 0.f, 1.f);
    for (auto& [voice, state] : voices_) Backend().SetVolume(voice, Heard(state.volume));
}

void AudioSystem::SetListenerPaused(bool paused) {
    if (paused == listenerPaused_) return;
    // Set before the loop because ApplyPause reads it. A voice its source paused stays paused when
    // the listener resumes.
    listenerPaused_ = paused;
    for (auto& [voice, state] : voices_) ApplyPause(voice, state);
}

void AudioSystem::OnPhase(FramePhase phase) {
    // Tests backend_ directly instead of calling Backend(), so frames without sound don't open a
    // device.
    if (phase != FramePhase::FrameStart || !backend_) return;
    backend_->Advance();
    // Forget what the backend forgot (ended voices).
    std::erase_if(voices_, [this](const auto& entry) {
        return !backend_->IsPlaying(entry.first) && !backend_->IsPaused(entry.first);
    });
}

}  // namespace platform

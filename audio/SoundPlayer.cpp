/*
 * Forwards sound requests by key to one registered SoundSystem and keeps the two on/off settings
 * in the player store. A SoundSystem registers itself from its Awake through Initialize(system),
 * and the play calls reach it through System(), which gives null once it is destroyed. A changed
 * effect setting is only stored here; existing players take it up when InvokeEvents raises
 * UpdateSound.
 */
#include "audio/SoundPlayer.h"

#include "audio/BackgroundMusic.h"
#include "audio/SoundSystem.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/store/PlayerStore.h"

namespace audio {

namespace {
// Kept as a handle: a system destroyed with its scene counts as not registered.
platform::Ref<SoundSystem> g_soundSystem;
}  // namespace

framework::Signal<> SoundPlayer::UpdateSound;
framework::Signal<> SoundPlayer::UpdateMusic;

// A missing key reads as 1, so sound starts switched on; a stored number other than 1 counts as
// off.
bool SoundPlayer::SoundEnabled() { return platform::PlayerStore::Instance().GetInt(SoundActiveKey, 1) == 1; }

void SoundPlayer::SetSoundEnabled(bool enabled) {
    platform::PlayerStore::Instance().SetInt(SoundActiveKey, enabled ? 1 : 0);
}

bool SoundPlayer::MusicEnabled() { return platform::PlayerStore::Instance().GetInt(MusicActiveKey, 1) == 1; }

void SoundPlayer::SetMusicEnabled(bool enabled) {
    platform::PlayerStore::Instance().SetInt(MusicActiveKey, enabled ? 1 : 0);
    // The setting is stored by this point, so without an engine nothing is lost:
    // BackgroundMusic::Awake reads it when a music object is created.
    if (!platform::Engine::HasCurrent()) return;
    if (auto* music = platform::Engine::Current().FindObjectOfType<BackgroundMusic>())
        if (platform::AudioSource* source = music->Source()) source->SetMute(!enabled);
}

void SoundPlayer::InvokeEvents() {
    UpdateMusic.Invoke();
    UpdateSound.Invoke();
}

void SoundPlayer::Initialize() {
    SoundSystem* found = platform::Engine::HasCurrent()
                             ? platform::Engine::Current().FindObjectOfType<SoundSystem>()
                             : nullptr;
    Initialize(found);
}

void SoundPlayer::Initialize(SoundSystem* system) { g_soundSystem = system; }

ISoundSystem* SoundPlayer::System() { return g_soundSystem.Get(); }

void SoundPlayer::PlaySoundFx(const std::string& soundName) {
    if (soundName.empty()) return;
    if (ISoundSystem* system = System()) system->PlayFx(soundName);
}

void SoundPlayer::PlayLoopFX(const std::string& soundName) {
    if (soundName.empty()) return;
    if (ISoundSystem* system = System()) system->PlayLoopFx(soundName);
}

void SoundPlayer::StopLoopFX(const std::string& soundName) {
    if (soundName.empty()) return;
    if (ISoundSystem* system = System()) system->StopLoop(soundName);
}

const SoundEntry* SoundPlayer::GetContainer(const std::string& name) {
    ISoundSystem* system = System();
    // The pointer leads into the system's own entry table, so it must not be kept beyond that
    // system's life.
    return system ? system->GetRandomSound(name) : nullptr;
}

void SoundPlayer::PlayCoroSoundFX(const std::string& name, std::function<void()> onComplete) {
    // The callback is either handed to the system or called here, so a caller waiting for it is
    // not held up by an absent system. It may be empty.
    if (ISoundSystem* system = System()) system->PlayFx(name, std::move(onComplete));
    else if (onComplete) onComplete();
}

void SoundPlayer::PlayNotRepeatSoundFx(const std::string& soundName) {
    if (ISoundSystem* system = System()) system->PlayNonRepeatingFx(soundName);
}

void SoundPlayer::PlayNotPlaying(const std::string& soundName) {
    if (ISoundSystem* system = System()) system->PlayUnplayedFx(soundName);
}

}  // namespace audio

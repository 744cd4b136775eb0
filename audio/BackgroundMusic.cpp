/*
 * Keeps a handle to the latest music component and applies the stored music setting to its source
 * on creation; later changes come through SoundPlayer::SetMusicEnabled.
 */
#include "audio/BackgroundMusic.h"

#include "audio/SoundPlayer.h"
#include "platform/reflect/TypeRegistry.h"

namespace audio {

namespace {
platform::Ref<BackgroundMusic> g_instance;
}  // namespace

BackgroundMusic* BackgroundMusic::Instance() { return g_instance.Get(); }

void BackgroundMusic::Awake() {
    g_instance = this;
    if (!SoundPlayer::MusicEnabled())
        if (platform::AudioSource* source = Source()) source->SetMute(true);
}

}  // namespace audio

SQUAD_REGISTER_COMPONENT(audio::BackgroundMusic);

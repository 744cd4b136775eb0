/*
 * Passes the key set in content to SoundPlayer at Start; an empty key, or no registered system,
 * plays nothing.
 */
#include "audio/SoundOnStart.h"

#include "audio/SoundPlayer.h"
#include "platform/reflect/FieldVisitor.h"
#include "platform/reflect/TypeRegistry.h"

namespace audio {

void SoundOnStart::Start() {
    if (!_soundKey.empty()) SoundPlayer::PlaySoundFx(_soundKey);
}

void SoundOnStart::VisitFields(platform::FieldVisitor& v) { v.Field("_soundKey", _soundKey); }

}  // namespace audio

SQUAD_REGISTER_COMPONENT(audio::SoundOnStart);

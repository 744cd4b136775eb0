/*
 * Firing passes the clip name to SoundPlayer, and VisitFields exposes that name as "_clipName", so
 * data can set it.
 */
#include "audio/triggers/PlaySoundAction.h"

#include "audio/SoundPlayer.h"
#include "platform/reflect/FieldVisitor.h"
#include "platform/reflect/TypeRegistry.h"

namespace audio {

void PlaySoundAction::Fire() { SoundPlayer::PlaySoundFx(_clipName); }
void PlaySoundAction::VisitFields(platform::FieldVisitor& v) { v.Field("_clipName", _clipName); }

SQUAD_REGISTER_COMPONENT(PlaySoundAction);

}  // namespace audio

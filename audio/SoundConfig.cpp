#include "audio/SoundConfig.h"

#include "platform/reflect/FieldVisitor.h"
#include "platform/reflect/TypeRegistry.h"

namespace audio {

void SoundEntry::VisitFields(platform::FieldVisitor& v) {
    v.Field("Key", Key);
    v.Field("Volume", Volume);
    v.Field("Clips", Clips);
}

void SoundConfig::VisitFields(platform::FieldVisitor& v) { v.Field("_sounds", _sounds); }

}  // namespace audio

SQUAD_REGISTER_TYPE(audio::SoundEntry);
SQUAD_REGISTER_TYPE(audio::SoundConfig);
// A data asset kind, so that content tools recognise Configs/SoundConfig.json.
SQUAD_DATA_ASSET(audio::SoundConfig);

#pragma once
// One entry of a sound library: the effect name it answers to, its volume and its clip variants.
// Several entries may share a key; a clip slot may be empty (it then plays nothing).
// Content: { "Key": "Click", "Volume": 0.5, "Clips": ["Sounds/Click.wav", "Sounds/Click2.wav"] }
#include <string>
#include <utility>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/reflect/AssetRef.h"

namespace platform {
class FieldVisitor;
}

namespace audio {

using ClipRef = platform::AssetRef<platform::AudioClip>;

class SoundEntry {
public:
    static constexpr float DefaultVolume = 0.3f;

    SoundEntry() = default;
    explicit SoundEntry(std::string key, float volume = DefaultVolume, std::vector<ClipRef> clips = {})
        : Key(std::move(key)), Volume(volume), Clips(std::move(clips)) {}

    std::string Key;
    float Volume = DefaultVolume;  // 0 … 1
    std::vector<ClipRef> Clips;

    // A key and at least one clip slot.
    bool IsValid() const { return !Key.empty() && HasClips(); }
    bool HasClips() const { return !Clips.empty(); }

    void VisitFields(platform::FieldVisitor& v);
};

}  // namespace audio

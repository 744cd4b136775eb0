#pragma once
// The sound library of the game (Configs/SoundConfig.json), held by the sound system by
// reference (its `_library`), not looked up by type. Every key the game plays must be there: "Click", "Win", "Lose",
// "Upgrade_Successful".
//
//     { "_sounds": [ { "Key": "Click", "Volume": 0.5, "Clips": ["Sounds/Click.wav"] } ] }
#include <vector>

#include "audio/SoundEntry.h"
#include "framework/config/ObjectConfig.h"

namespace audio {

class ISoundLibrary {
public:
    virtual ~ISoundLibrary() = default;
    // Every entry, in library order.
    virtual const std::vector<SoundEntry>& GetAllSound() const = 0;
};

class SoundConfig : public framework::ObjectConfig<>, public ISoundLibrary {
public:
    const std::vector<SoundEntry>& GetAllSound() const override { return _sounds; }
    void VisitFields(platform::FieldVisitor& v) override;

    std::vector<SoundEntry> _sounds;
};

}  // namespace audio

#pragma once
// Plays one sound effect by key through the SoundPlayer when its node first starts: the voice of
// an effect template ("Death" on the unit's burst, "Hit" on its hit puff). Follows the sound
// setting like every other effect.
#include <string>

#include "platform/core/Component.h"

namespace audio {

class SoundOnStart : public platform::Component {
public:
    std::string _soundKey;

    void Start() override;
    void VisitFields(platform::FieldVisitor& v) override;
};

}  // namespace audio

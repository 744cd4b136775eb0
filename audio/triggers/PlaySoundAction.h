#pragma once
// An action that plays the sound effect _clipName (a key of the sound library) through SoundPlayer.
#include <string>

#include "framework/triggers/ActionBase.h"

namespace audio {

class PlaySoundAction final : public framework::ActionBase {
public:
    void Fire() override;
    void VisitFields(platform::FieldVisitor& v) override;

private:
    std::string _clipName;
};

}  // namespace audio

#pragma once
// Makes effect players. SoundFactory copies the effect template each time (a bare player node
// when there is no template); SoundPool is a placeholder that is not implemented.
#include "audio/SoundFx.h"
#include "platform/content/Template.h"

namespace audio {

class ISoundFactory {
public:
    virtual ~ISoundFactory() = default;
    // A new player, or null (logged) when the template has no SoundFx.
    virtual SoundFx* Create(const platform::Template* prefab) = 0;
};

class SoundFactory : public ISoundFactory {
public:
    SoundFx* Create(const platform::Template* prefab) override;
};

class SoundPool : public ISoundFactory {
public:
    // Throws framework::NotImplementedError.
    SoundFx* Create(const platform::Template* prefab) override;
};

}  // namespace audio

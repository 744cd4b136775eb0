#pragma once
// Playing sound effects by key (see SoundSystem for the rules of each operation).
#include <functional>
#include <string>

#include "audio/SoundEntry.h"

namespace audio {

class ISoundSystem {
public:
    virtual ~ISoundSystem() = default;
    virtual void PlayFx(const std::string& key) = 0;
    // Plays and calls `endAction` when the clip has stopped (at once when nothing can play).
    virtual void PlayFx(const std::string& key, std::function<void()> endAction) = 0;
    // Does not restart the key's clip while it still sounds.
    virtual void PlayUnplayedFx(const std::string& key) = 0;
    // Avoids the clip chosen last time for the key (remembered in the store).
    virtual void PlayNonRepeatingFx(const std::string& key) = 0;
    // One loop per key.
    virtual void PlayLoopFx(const std::string& key) = 0;
    virtual void StopLoop(const std::string& key) = 0;
    // A random entry of the key, or null.
    virtual const SoundEntry* GetRandomSound(const std::string& soundName) = 0;
};

}  // namespace audio

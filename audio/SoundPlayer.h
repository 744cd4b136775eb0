#pragma once
// The game's entry point for sound: plays effects by key through the registered sound system
// ("Click" on every button, "Win", "Lose", "Upgrade_Successful") and owns the two player
// settings, kept directly in the platform store (not through the save manager):
//   "Sound_Enabled"  integer, default 1: sound effects on (1) or off (0)
//   "Music_Enabled"  integer, default 1: music on (1) or off (0)
// Every call without a registered (live) system does nothing; calls with a completion callback
// then call it at once. Main thread only.
#include <functional>
#include <string>

#include "audio/ISoundSystem.h"
#include "framework/events/Signal.h"

namespace audio {

class SoundSystem;

class SoundPlayer {
public:
    static constexpr const char* SoundActiveKey = "Sound_Enabled";
    static constexpr const char* MusicActiveKey = "Music_Enabled";

    // Tells effect players to re-read the sound setting (raised by InvokeEvents only).
    static framework::Signal<> UpdateSound;
    // Tells music listeners to re-read the music setting (raised by InvokeEvents only).
    static framework::Signal<> UpdateMusic;

    static bool SoundEnabled();
    // Stores the setting; players that exist follow it after InvokeEvents().
    static void SetSoundEnabled(bool enabled);
    static bool MusicEnabled();
    // Stores the setting and mutes (or unmutes) the BackgroundMusic of the loaded scenes.
    static void SetMusicEnabled(bool enabled);
    // Raises UpdateMusic, then UpdateSound.
    static void InvokeEvents();

    // Registers the first sound system found in the loaded scenes (none: clears the registration).
    static void Initialize();
    // Registers `system` (null clears), replacing the one registered before.
    static void Initialize(SoundSystem* system);
    // The registered system while it is alive, else null.
    static ISoundSystem* System();

    static void PlaySoundFx(const std::string& soundName);
    static void PlayLoopFX(const std::string& soundName);
    static void StopLoopFX(const std::string& soundName);
    static const SoundEntry* GetContainer(const std::string& name);
    static void PlayCoroSoundFX(const std::string& name, std::function<void()> onComplete);
    static void PlayNotRepeatSoundFx(const std::string& soundName);
    static void PlayNotPlaying(const std::string& soundName);
};

}  // namespace audio

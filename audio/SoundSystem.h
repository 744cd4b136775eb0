#pragma once
// The sound system of a scene: plays the library's effects by key, each through a new player
// copied from `_prefab`. On creation it groups the library's entries by key, registers itself
// with SoundPlayer (replacing any system registered before) and is ready at once.
//
// Choice: an entry of the key uniformly at random, then a clip of that entry. Nothing is created
// while sound is off (SoundPlayer::SoundEnabled), before initialisation or for an unknown key.
//
// Content: { "type": "SoundSystem", "_prefab": "Prefabs/SoundFx", "_library": "Configs/SoundConfig" }
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "audio/ISoundSystem.h"
#include "audio/SoundConfig.h"
#include "audio/SoundFactory.h"
#include "audio/SoundFx.h"
#include "platform/content/Template.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/reflect/AssetRef.h"

namespace audio {

class SoundSystem : public platform::Component, public ISoundSystem {
public:
    SoundSystem();

    // Store key prefix of the clip name last chosen by PlayNonRepeatingFx for a key.
    static constexpr const char* kOldSoundNamePrefix = "OldSoundName_";

    void PlayFx(const std::string& key) override;
    void PlayFx(const std::string& key, std::function<void()> endAction) override;
    void PlayUnplayedFx(const std::string& key) override;
    void PlayNonRepeatingFx(const std::string& key) override;
    void PlayLoopFx(const std::string& key) override;
    void StopLoop(const std::string& key) override;
    const SoundEntry* GetRandomSound(const std::string& soundName) override;

    // Starts a loop of `clip` under `key` unless one runs there already.
    void PlayLoop(const platform::AudioClipPtr& clip, const std::string& key, float volume);
    // Not implemented: throws framework::NotImplementedError.
    void PlayLoopFx(const platform::AudioClipPtr& clip, const std::string& key, float volume);

    bool IsInitialized() const { return _isInitialized; }
    // The library used when `_library` names no asset (code and tests); set before creation.
    void SetLibrary(std::shared_ptr<ISoundLibrary> library) { _libraryOverride = std::move(library); }
    void SetFactory(std::unique_ptr<ISoundFactory> factory) { _factory = std::move(factory); }
    // The running loop player of a key, or null.
    SoundFx* LoopOf(const std::string& key) const;

    void Awake() override;
    void VisitFields(platform::FieldVisitor& v) override;

    platform::AssetRef<platform::Template> _prefab;
    platform::AssetRef<SoundConfig> _library;

private:
    const ISoundLibrary* Library() const;
    // Plays `clip` once at `volume` through a new player; null when nothing was created.
    SoundFx* PlaySoundFx(const platform::AudioClipPtr& clip, float volume);
    SoundFx* CreatePlayer();
    const std::vector<SoundEntry>* EntriesOf(const std::string& key) const;
    // A random entry of `key` and a random clip of it (null when its asset fails to load); no
    // entry when the key is unknown or the chosen entry has no clip slots.
    struct Pick {
        const SoundEntry* entry = nullptr;
        platform::AudioClipPtr clip;
    };
    Pick PickSound(const std::string& key);
    template <class T> const T* RandomOf(const std::vector<T>& list);

    std::unique_ptr<ISoundFactory> _factory;
    std::map<std::string, platform::Ref<SoundFx>> _playingClips;
    std::map<std::string, platform::Ref<SoundFx>> _fxLoop;
    std::map<std::string, std::vector<SoundEntry>> _nameToSoundList;
    bool _isInitialized = false;

    std::shared_ptr<ISoundLibrary> _libraryOverride;
    std::mt19937 _random{std::random_device{}()};
};

}  // namespace audio

/*
 * Turns a sound key into a playing SoundFx. Awake copies the library into a map from key to
 * entries; PickSound draws an entry and a clip from it, and PlaySoundFx or PlayLoop checks the
 * sound setting, gets a player from the factory and starts it. Two maps remember players by key:
 * _fxLoop keeps a single loop per key, and _playingClips lets PlayUnplayedFx skip a clip that
 * still sounds. They hold handles, not plain pointers, because players can be destroyed without
 * the system being told.
 */
#include "audio/SoundSystem.h"

#include "audio/SoundPlayer.h"
#include "framework/config/Errors.h"
#include "platform/content/ContentError.h"
#include "platform/core/Log.h"
#include "platform/core/Routine.h"
#include "platform/reflect/FieldVisitor.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/store/PlayerStore.h"

namespace audio {

namespace {

// An asset of a sound reference; a broken file is logged and plays nothing.
template <class T>
std::shared_ptr<T> LoadOrLog(const platform::AssetRef<T>& ref, const platform::Object* context) {
    try {
        return ref.Get();
    } catch (const platform::ContentError& e) {
        platform::Log::Error(e.what(), context);
        return nullptr;
    }
}

// A null slot, which RandomOf gives for an empty list, becomes a null clip, and PlaySoundFx and
// PlayLoop ignore that.
platform::AudioClipPtr ClipOf(const ClipRef* slot) { return slot ? LoadOrLog(*slot, nullptr) : nullptr; }

// Checks once per frame whether the player still plays; reports when it has stopped.
platform::Routine ReportWhenStopped(platform::Ref<SoundFx> player, std::function<void()> endAction) {
    while (player && player->IsPlaying()) co_await platform::Wait::NextFrame();
    // Reached when the clip stops and also when the player is destroyed first, since a dead handle
    // ends the loop too.
    if (endAction) endAction();
}

}  // namespace

SoundSystem::SoundSystem() : _factory(std::make_unique<SoundFactory>()) {}

const ISoundLibrary* SoundSystem::Library() const {
    // The asset stays cached by the reference; the entries are copied into the map anyway.
    if (auto library = LoadOrLog(_library, this)) return library.get();
    // The override also steps in when the asset named by _library fails to load.
    return _libraryOverride.get();
}

void SoundSystem::Awake() {
    // Ready at once, on creation.
    _nameToSoundList.clear();
    // Entries that share a key collect in one list in library order: two entries for "Click" give
    // a list of two, each drawn half the time.
    if (const ISoundLibrary* library = Library())
        for (const SoundEntry& entry : library->GetAllSound()) _nameToSoundList[entry.Key].push_back(entry);
    SoundPlayer::Initialize(this);
    _isInitialized = true;
}

template <class T>
const T* SoundSystem::RandomOf(const std::vector<T>& list) {
    if (list.empty()) return nullptr;
    // Both bounds are inclusive, so three items need 0 to 2. The empty list must have returned
    // already, because size() - 1 would wrap round to a huge index.
    std::uniform_int_distribution<size_t> pick(0, list.size() - 1);
    return &list[pick(_random)];
}

const std::vector<SoundEntry>* SoundSystem::EntriesOf(const std::string& key) const {
    if (!_isInitialized) return nullptr;
    auto it = _nameToSoundList.find(key);
    return it == _nameToSoundList.end() || it->second.empty() ? nullptr : &it->second;
}

SoundFx* SoundSystem::CreatePlayer() {
    auto prefab = LoadOrLog(_prefab, this);
    // If the template fails to load, the factory receives null, which SoundFactory answers with a
    // bare player.
    return _factory ? _factory->Create(prefab.get()) : nullptr;
}

SoundSystem::Pick SoundSystem::PickSound(const std::string& key) {
    const auto* entries = EntriesOf(key);
    const SoundEntry* entry = entries ? RandomOf(*entries) : nullptr;
    // An entry without clip slots ends the pick here; the key's other entries get no second draw.
    if (!entry || !entry->IsValid()) return {};
    return {entry, ClipOf(RandomOf(entry->Clips))};
}

SoundFx* SoundSystem::PlaySoundFx(const platform::AudioClipPtr& clip, float volume) {
    if (!_isInitialized || !SoundPlayer::SoundEnabled() || !clip) return nullptr;
    SoundFx* player = CreatePlayer();
    if (player) player->Play(clip, volume);
    return player;
}

void SoundSystem::PlayFx(const std::string& key) {
    if (Pick pick = PickSound(key); pick.entry) PlaySoundFx(pick.clip, pick.entry->Volume);
}

void SoundSystem::PlayFx(const std::string& key, std::function<void()> endAction) {
    Pick pick = PickSound(key);
    SoundFx* player = pick.entry ? PlaySoundFx(pick.clip, pick.entry->Volume) : nullptr;
    if (!player) {
        if (endAction) endAction();
        return;
    }
    // An inactive system hosts no routines: report at once rather than never.
    if (!StartRoutine(ReportWhenStopped(player, endAction)).Id() && endAction) endAction();
}

void SoundSystem::PlayNonRepeatingFx(const std::string& key) {
    const auto* entries = EntriesOf(key);
    if (!entries) return;
    const SoundEntry* entry = RandomOf(*entries);
    std::vector<platform::AudioClipPtr> clips;
    for (const ClipRef& slot : entry->Clips)
        if (auto clip = ClipOf(&slot)) clips.push_back(std::move(clip));
    if (clips.empty()) return;
    // With one usable clip there is nothing to alternate, so PlayFx takes over with a draw of its
    // own and the stored name stays as it was.
    if (clips.size() < 2) {
        PlayFx(key);
        return;
    }
    platform::KeyValueStore& store = platform::PlayerStore::Instance();
    const std::string storeKey = kOldSoundNamePrefix + key;
    // With nothing stored yet, "_" stands in for the last name, so it rules out no clip unless one
    // has that very name.
    const std::string last = store.GetString(storeKey, "_");
    // Leaves out the last clip before the draw: with A, B and C loaded and A stored, the choice is
    // between B and C.
    std::vector<platform::AudioClipPtr> fresh;
    for (const auto& clip : clips)
        if (clip->Name() != last) fresh.push_back(clip);
    const platform::AudioClipPtr* chosen = RandomOf(fresh);
    if (!chosen) return;
    // Stored before playing, so the choice is remembered even when sound is off and PlaySoundFx
    // makes no player.
    store.SetString(storeKey, (*chosen)->Name());
    PlaySoundFx(*chosen, entry->Volume);
}

void SoundSystem::PlayUnplayedFx(const std::string& key) {
    if (!_isInitialized) return;
    // One-shot players destroy themselves and leave null handles behind; these are cleared out
    // first.
    std::erase_if(_playingClips, [](const auto& item) { return !item.second; });
    Pick pick = PickSound(key);
    if (!pick.entry) return;
    if (auto it = _playingClips.find(key); it != _playingClips.end()) {
        SoundFx* player = it->second.Get();
        // Just the same clip blocks: if A sounds and the pick is B, B starts alongside it and
        // takes over the key's place in the map.
        if (player && player->CurrentClip() == pick.clip && player->IsPlaying()) return;
    }
    _playingClips[key] = PlaySoundFx(pick.clip, pick.entry->Volume);
}

void SoundSystem::PlayLoopFx(const std::string& key) {
    if (Pick pick = PickSound(key); pick.entry) PlayLoop(pick.clip, key, pick.entry->Volume);
}

void SoundSystem::PlayLoop(const platform::AudioClipPtr& clip, const std::string& key, float volume) {
    if (!_isInitialized || !SoundPlayer::SoundEnabled() || !clip) return;
    if (auto it = _fxLoop.find(key); it != _fxLoop.end()) {
        if (it->second) return;  // one loop per key
        _fxLoop.erase(it);       // its player went with its scene
    }
    SoundFx* player = CreatePlayer();
    if (!player) return;
    player->PlayLoop(clip, volume);
    _fxLoop[key] = player;
}

void SoundSystem::PlayLoopFx(const platform::AudioClipPtr&, const std::string&, float) {
    throw framework::NotImplementedError("SoundSystem.PlayLoopFx(clip, key, volume) is not implemented");
}

void SoundSystem::StopLoop(const std::string& key) {
    auto it = _fxLoop.find(key);
    if (it == _fxLoop.end()) return;
    if (SoundFx* player = it->second.Get()) player->StopLoop();
    // Erased whether or not the player was still alive, so the next PlayLoop for this key starts
    // afresh.
    _fxLoop.erase(it);
}

SoundFx* SoundSystem::LoopOf(const std::string& key) const {
    auto it = _fxLoop.find(key);
    return it == _fxLoop.end() ? nullptr : it->second.Get();
}

// Unlike PickSound, this does not check IsValid, so the entry returned may have no clip slots.
const SoundEntry* SoundSystem::GetRandomSound(const std::string& soundName) {
    const auto* entries = EntriesOf(soundName);
    return entries ? RandomOf(*entries) : nullptr;
}

void SoundSystem::VisitFields(platform::FieldVisitor& v) {
    v.Field("_prefab", _prefab);
    v.Field("_library", _library);
}

}  // namespace audio

SQUAD_REGISTER_COMPONENT(audio::SoundSystem);

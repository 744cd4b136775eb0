/*
 * Keeps one main voice and a list of one-shot voices for a component and passes changes of its
 * settings on to the AudioSystem. Voices are held here only as ids, with 0 for no main voice. The
 * clip is resolved lazily: Clip() has to run before clip_ is read, since content may have written
 * a new path in the meantime.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>

#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/reflect/TypeRegistry.h"

namespace platform {

AudioSystem& AudioSource::System() const { return Engine::Current().RequireSystem<AudioSystem>(); }

SQUAD_REGISTER_COMPONENT(AudioSource);

const AudioClipPtr& AudioSource::Clip() const {
    if (clipAsset_.Path() != resolvedPath_) {
        // Content (or a template copy) wrote a new path since the clip was last resolved.
        resolvedPath_ = clipAsset_.Path();
        // resolvedPath_ is already set, so a clip that fails to load isn't tried again on each
        // call, only once the path changes.
        clip_ = clipAsset_.Empty() ? nullptr : AudioClip::Load(resolvedPath_);
    }
    return clip_;
}

void AudioSource::SetClip(AudioClipPtr clip) {
    if (clip == Clip()) return;
    if (voice_) {
        System().Stop(voice_);
        voice_ = 0;
    }
    // A clip from AudioClip::Create has an empty content path; storing it in both places keeps
    // them equal, so Clip() goes on returning this clip instead of resolving again.
    resolvedPath_ = clip ? clip->ContentPath() : std::string();
    clipAsset_.SetPath(resolvedPath_);
    clip_ = std::move(clip);
}

void AudioSource::VisitFields(FieldVisitor& v) {
    v.Field("clip", clipAsset_);
    v.Field("volume", volume_);
    v.Field("mute", mute_);
    v.Field("loop", loop_);
    v.Field("pitch", pitch_);
    v.Field("playOnAwake", playOnAwake_);
}

void AudioSource::SetVolume(float volume) {
    volume_ = std::clamp(volume, 0.f, 1.f);
    PushVolume();
}

void AudioSource::SetMute(bool mute) {
    mute_ = mute;
    PushVolume();
}

void AudioSource::PushVolume() {
    if (!voice_ && oneShots_.empty()) return;
    AudioSystem& system = System();
    if (voice_) system.SetVolume(voice_, EffectiveVolume());
    // A source volume of 0.5 and a one-shot scale of 0.5 give 0.25; the scale is kept per shot so
    // that it survives later volume changes.
    for (const OneShot& shot : oneShots_) system.SetVolume(shot.voice, EffectiveVolume() * shot.scale);
}

void AudioSource::SetLoop(bool loop) {
    loop_ = loop;
    if (voice_) System().SetLoop(voice_, loop);
}

void AudioSource::SetPitch(float pitch) {
    pitch_ = pitch;
    // One-shots aren't touched; they keep the pitch they started with.
    if (voice_) System().SetPitch(voice_, pitch);
}

void AudioSource::Play() {
    AudioSystem& system = System();
    if (voice_) system.Stop(voice_);
    voice_ = 0;
    if (!Clip()) return;
    voice_ = system.Start(clip_, VoiceParams{EffectiveVolume(), pitch_, loop_});
}

void AudioSource::PlayOneShot(const AudioClipPtr& clip, float volumeScale) {
    if (!clip) return;
    DropEndedOneShots();
    float scale = std::clamp(volumeScale, 0.f, 1.f);
    VoiceId voice = System().Start(clip, VoiceParams{EffectiveVolume() * scale, pitch_, false});
    if (voice) oneShots_.push_back({voice, scale});
}

void AudioSource::Stop() {
    if (!voice_ && oneShots_.empty()) return;
    AudioSystem& system = System();
    system.Stop(voice_);
    voice_ = 0;
    for (const OneShot& shot : oneShots_) system.Stop(shot.voice);
    oneShots_.clear();
}

void AudioSource::Pause() {
    if (voice_) System().SetPaused(voice_, true);
}

void AudioSource::UnPause() {
    if (voice_) System().SetPaused(voice_, false);
}

void AudioSource::DropEndedOneShots() const {
    if (oneShots_.empty()) return;
    AudioSystem& system = System();
    // IsPlaying is false for paused voices too, but Pause above reaches only the main voice, so it
    // doesn't cause a one-shot to be dropped here.
    std::erase_if(oneShots_, [&](const OneShot& shot) { return !system.IsPlaying(shot.voice); });
}

bool AudioSource::IsPlaying() const {
    if (!voice_ && oneShots_.empty()) return false;
    AudioSystem& system = System();
    if (voice_ && system.IsPlaying(voice_)) return true;
    DropEndedOneShots();
    return !oneShots_.empty();
}

bool AudioSource::IsPaused() const { return voice_ && System().IsPaused(voice_); }

double AudioSource::Time() const { return voice_ ? System().Position(voice_) : 0; }

void AudioSource::OnEnable() {
    if (playOnAwake_ && Clip()) Play();
}

void AudioSource::OnDisable() { Stop(); }

// After OnDisable this finds no voices and returns early; it does the work when destruction comes
// without a disable.
void AudioSource::OnDestroy() { Stop(); }

}  // namespace platform

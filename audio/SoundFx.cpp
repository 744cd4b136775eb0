/*
 * Drives one audio source for one effect, from finding or adding the source to destroying the
 * node. Awake has to settle _source before anything can play, because the play methods return
 * without effect while it is null. One-shots end through a timed routine started on this
 * component, loops through StopLoop.
 */
#include "audio/SoundFx.h"

#include "audio/SoundPlayer.h"
#include "platform/core/Routine.h"
#include "platform/core/SceneNode.h"
#include "platform/reflect/FieldVisitor.h"
#include "platform/reflect/TypeRegistry.h"

namespace audio {

namespace {
platform::Routine DestroyNodeAfter(platform::SceneNode* node, double seconds) {
    co_await platform::Wait::Seconds(static_cast<float>(seconds));
    node->Destroy();  // the routine stops with its host, so the node is still there
}
}  // namespace

void SoundFx::Awake() {
    if (!_source) _source = GetComponent<platform::AudioSource>();
    if (!_source) {
        auto* source = Node().AddComponent<platform::AudioSource>();
        // An added source has to stay silent until a play method gives it a clip.
        source->SetPlayOnAwake(false);
        _source = source;
    }
    ApplySoundSetting();
    SoundPlayer::UpdateSound.Add(framework::Action<>(this, &SoundFx::ApplySoundSetting)).AddTo(_disposal);
}

// Ends the UpdateSound subscription held in _disposal, so the static signal, which outlives this
// player, does not call into a destroyed one.
void SoundFx::OnDestroy() { _disposal.Dispose(); }

void SoundFx::ApplySoundSetting() {
    if (platform::AudioSource* source = _source.Get()) source->SetMute(!SoundPlayer::SoundEnabled());
}

void SoundFx::DestroyAfter(double seconds) { StartRoutine(DestroyNodeAfter(&Node(), seconds)); }

void SoundFx::Play(const platform::AudioClipPtr& clip, float volume) {
    platform::AudioSource* source = _source.Get();
    if (!clip || !source) return;
    source->SetClip(clip);
    source->SetVolume(volume);
    source->Play();
    source->SetLoop(false);
    // A clip of 2 seconds gives 2 + 0.1 = 2.1 seconds before the node goes, so the end of the
    // sound is not cut off.
    DestroyAfter(clip->Length() + kLinger);
}

void SoundFx::Play(const platform::AudioClipPtr& clip) {
    platform::AudioSource* source = _source.Get();
    if (!clip || !source) return;
    source->SetClip(clip);
    source->Play();
    DestroyAfter(clip->Length() + kLinger);
}

void SoundFx::PlayLoop(const platform::AudioClipPtr& clip, float volume) {
    platform::AudioSource* source = _source.Get();
    if (!clip || !source) return;
    source->SetClip(clip);
    source->SetVolume(volume);
    source->SetLoop(true);
    source->Play();
}

void SoundFx::StopLoop() { Node().Destroy(); }

bool SoundFx::IsPlaying() const {
    platform::AudioSource* source = _source.Get();
    return source && source->IsPlaying();
}

const platform::AudioClipPtr& SoundFx::CurrentClip() const {
    // The result is a reference, so the empty value must outlive the call; hence the static.
    static const platform::AudioClipPtr kNone;
    platform::AudioSource* source = _source.Get();
    return source ? source->Clip() : kNone;
}

void SoundFx::VisitFields(platform::FieldVisitor& v) { v.Field("_source", _source); }

}  // namespace audio

SQUAD_REGISTER_COMPONENT(audio::SoundFx);

#pragma once
// The player of one sound effect: the component on the effect template (with an audio source on
// the same node; one is added when the template has none). A one-shot destroys its own node the
// clip's length plus 0.1 seconds (game time) after it started; a loop lives until StopLoop.
// The player follows the sound setting when created and on every SoundPlayer::UpdateSound.
#include "framework/events/EventDisposal.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace audio {

class SoundFx : public platform::Component {
public:
    // Extra seconds a one-shot player lives after its clip's end.
    static constexpr float kLinger = 0.1f;

    // The audio source it plays through.
    platform::AudioSource* Source() const { return _source.Get(); }

    // Plays once at `volume`, looping off, and schedules the node's destruction. No clip: nothing.
    void Play(const platform::AudioClipPtr& clip, float volume);
    // The same without touching volume or looping.
    void Play(const platform::AudioClipPtr& clip);
    // Plays `clip` in a loop at `volume`, with no scheduled destruction.
    void PlayLoop(const platform::AudioClipPtr& clip, float volume);
    // Destroys the player's node at once.
    void StopLoop();

    bool IsPlaying() const;
    const platform::AudioClipPtr& CurrentClip() const;

    void Awake() override;
    void OnDestroy() override;
    void VisitFields(platform::FieldVisitor& v) override;

    platform::Ref<platform::AudioSource> _source;

private:
    void ApplySoundSetting();
    void DestroyAfter(double seconds);

    framework::EventDisposal _disposal;
};

}  // namespace audio

#pragma once
// A component that plays audio clips: one main voice (Play/Stop/Pause, optionally looping) and
// any number of one-shot voices on top (PlayOneShot) that share its volume and mute.
//
// Plays through the current engine's AudioSystem (added on first use). isPlaying covers the main
// voice and the one-shots. Disabling the component stops everything; enabling it with playOnAwake
// set starts the clip again. Timing follows the AudioSystem's backend (see AudioSystem.h).
//
// Content fields: "clip" (content path of the clip, e.g. "Sounds/Music"), "volume", "mute",
// "loop", "pitch", "playOnAwake". A clip set from code is stored by its ContentPath(), so a
// generated clip (AudioClip::Create) is not carried into template copies.
#include <string>
#include <vector>

#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/reflect/AssetRef.h"

namespace platform {

class AudioSystem;

class AudioSource : public Component {
public:
    // ---- settings (changes apply to the voices already playing) ----
    // The clip; the content path is resolved on first use (a missing or broken file logs an
    // error and gives no clip).
    const AudioClipPtr& Clip() const;
    void SetClip(AudioClipPtr clip);  // a new clip stops the main voice
    float Volume() const { return volume_; }
    void SetVolume(float volume);     // clamped to 0..1
    bool Mute() const { return mute_; }
    void SetMute(bool mute);          // keeps playing, silently
    bool Loop() const { return loop_; }
    void SetLoop(bool loop);
    float Pitch() const { return pitch_; }
    void SetPitch(float pitch);       // playback speed (the device backend ignores it)
    bool PlayOnAwake() const { return playOnAwake_; }
    void SetPlayOnAwake(bool on) { playOnAwake_ = on; }

    // ---- playback ----
    // Starts the clip from the beginning (restarting it if it plays); nothing without a clip.
    void Play();
    // Plays `clip` once over whatever plays, at volume × volumeScale; Stop ends it too.
    void PlayOneShot(const AudioClipPtr& clip, float volumeScale = 1);
    void Stop();
    void Pause();
    void UnPause();
    // True while the main voice or a one-shot sounds (false while paused or after the end).
    bool IsPlaying() const;
    bool IsPaused() const;
    // Seconds into the clip of the main voice; 0 when it does not play.
    double Time() const;
    // The clip's length in seconds, 0 without a clip.
    double ClipLength() const { return Clip() ? Clip()->Length() : 0; }

    void VisitFields(FieldVisitor& v) override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    float EffectiveVolume() const { return mute_ ? 0.f : volume_; }
    AudioSystem& System() const;
    void PushVolume();
    void DropEndedOneShots() const;

    AssetRef<AudioClip> clipAsset_;   // what content files hold
    mutable AudioClipPtr clip_;       // resolved from clipAsset_ or set from code
    mutable std::string resolvedPath_;  // the clipAsset_ path clip_ belongs to
    float volume_ = 1;
    bool mute_ = false;
    bool loop_ = false;
    float pitch_ = 1;
    bool playOnAwake_ = true;

    VoiceId voice_ = 0;
    struct OneShot {
        VoiceId voice;
        float scale;
    };
    mutable std::vector<OneShot> oneShots_;
};

}  // namespace platform

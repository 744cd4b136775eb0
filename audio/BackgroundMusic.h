#pragma once
// The background music object: its own audio source carries the clip, looping and playback
// (set in content). On creation it becomes Instance and mutes its source when music is off;
// it never unmutes itself (SoundPlayer::SetMusicEnabled does).
#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"

namespace audio {

class BackgroundMusic : public platform::Component {
public:
    // The music object created last (null when it is gone).
    static BackgroundMusic* Instance();

    platform::AudioSource* Source() const { return GetComponent<platform::AudioSource>(); }

    void Awake() override;
};

}  // namespace audio

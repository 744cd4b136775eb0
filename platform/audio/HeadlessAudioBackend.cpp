/*
 * Simulates playback by arithmetic on the supplied clock, without producing sound. Each voice
 * stores the clip seconds played up to a clock reading, and Played adds what has passed since
 * then, scaled by pitch. Changes to pitch, loop or pause must call Settle first, so that time
 * already passed is counted under the old settings. Ended voices stay in the map until Advance, so
 * the queries test for the end themselves.
 */
#include "platform/audio/HeadlessAudioBackend.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {
// Frame times add up in floating point; a clip counts as ended this close to its length.
constexpr double kEndTolerance = 1e-6;
}  // namespace

HeadlessAudioBackend::HeadlessAudioBackend(std::function<double()> clock) : clock_(std::move(clock)) {}

VoiceId HeadlessAudioBackend::Start(const AudioClipPtr& clip, const VoiceParams& params) {
    if (!clip) return 0;
    VoiceId id = next_++;
    if (next_ == 0) next_ = 1;
    voices_[id] = Voice{clip, params, 0, clock_(), false};
    return id;
}

void HeadlessAudioBackend::Stop(VoiceId voice) { voices_.erase(voice); }

void HeadlessAudioBackend::SetVolume(VoiceId voice, float volume) {
    if (auto it = voices_.find(voice); it != voices_.end()) it->second.params.volume = volume;
}

void HeadlessAudioBackend::SetPitch(VoiceId voice, float pitch) {
    if (auto it = voices_.find(voice); it != voices_.end()) {
        // A 2 s clip that ran 1 s at pitch 1 and then switches to pitch 2 needs another 0.5 s.
        // Without settling, the first second would be counted again at double speed.
        Settle(it->second);
        it->second.params.pitch = pitch;
    }
}

void HeadlessAudioBackend::SetLoop(VoiceId voice, bool loop) {
    if (auto it = voices_.find(voice); it != voices_.end()) {
        Settle(it->second);
        // A loop turned off plays on to the end of its current pass.
        double length = it->second.clip->Length();
        // Played time of a loop grows past the clip's length. With a 0.5 s clip at 1.3 s the
        // remainder is 0.3, leaving 0.2 s to play; without the reduction the voice would end at
        // once.
        if (!loop && it->second.params.loop && length > 0)
            it->second.played = std::fmod(it->second.played, length);
        it->second.params.loop = loop;
    }
}

void HeadlessAudioBackend::SetPaused(VoiceId voice, bool paused) {
    if (auto it = voices_.find(voice); it != voices_.end()) {
        // Needed when resuming too: it moves since to the present while played stays put, so the
        // paused span is not counted.
        Settle(it->second);
        it->second.paused = paused;
    }
}

void HeadlessAudioBackend::Settle(Voice& v) const {
    double now = clock_();
    // Must run before since is replaced, because Played measures from the old value.
    v.played = Played(v);
    v.since = now;
}

double HeadlessAudioBackend::Played(const Voice& v) const {
    if (v.paused) return v.played;
    // The sign of the pitch is dropped, so -1 advances like 1. At pitch 0 the position stands
    // still and a clip with a length doesn't end.
    return v.played + (clock_() - v.since) * std::fabs(double(v.params.pitch));
}

bool HeadlessAudioBackend::Ended(const Voice& v) const {
    // A clip of length 0 that doesn't loop has ended as soon as it starts.
    return !v.params.loop && Played(v) >= v.clip->Length() - kEndTolerance;
}

bool HeadlessAudioBackend::IsPlaying(VoiceId voice) const {
    auto it = voices_.find(voice);
    return it != voices_.end() && !it->second.paused && !Ended(it->second);
}

bool HeadlessAudioBackend::IsPaused(VoiceId voice) const {
    auto it = voices_.find(voice);
    return it != voices_.end() && it->second.paused && !Ended(it->second);
}

double HeadlessAudioBackend::Position(VoiceId voice) const {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return 0;
    double length = it->second.clip->Length();
    double played = Played(it->second);
    // Checked before fmod, which gives NaN for a zero length.
    if (length <= 0) return 0;
    return it->second.params.loop ? std::fmod(played, length) : std::min(played, length);
}

void HeadlessAudioBackend::Advance() {
    std::erase_if(voices_, [this](const auto& entry) { return Ended(entry.second); });
}

float HeadlessAudioBackend::VolumeOf(VoiceId voice) const {
    auto it = voices_.find(voice);
    return it == voices_.end() ? -1.f : it->second.params.volume;
}

}  // namespace platform

#pragma once
// A clip-list player: named clips with lengths, one playing at a time, more queued behind it with
// a cross-fade. It keeps the playback state only (which clip, its time, the fade weights); no
// pose is computed. Advanced by the AnimatorSystem in FramePhase::PostUpdate by game time.
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"

namespace platform {

class FieldVisitor;

struct AnimationClipInfo {
    std::string name;
    float length = 1;  // seconds
    bool loop = false;
    void VisitFields(FieldVisitor& v);  // content: name, length, loop
};

class ClipPlayer : public Component {
public:
    void AddClip(std::string name, float length, bool loop = false);
    bool HasClip(std::string_view name) const;
    const std::vector<AnimationClipInfo>& Clips() const { return clips_; }
    // The clip played when the component is enabled; empty for none.
    void SetDefaultClip(std::string name, bool playAutomatically = true);

    // Starts a clip from its beginning, dropping the queue; false (and a warning) for an unknown name.
    bool Play(std::string_view name);
    // Queues a clip to start when the clip before it ends, fading over `fadeLength` seconds.
    // With nothing playing it starts at once. False (and a warning) for an unknown name.
    bool CrossFadeQueued(std::string_view name, float fadeLength = 0.3f);
    void Stop();

    bool IsPlaying() const { return !current_.empty(); }
    bool IsPlaying(std::string_view name) const { return current_ == name || fadingOut_ == name; }
    const std::string& CurrentClip() const { return current_; }
    float CurrentTime() const { return time_; }
    // Weight of the current clip: rises from 0 to 1 over a cross-fade, else 1.
    float CurrentWeight() const;
    size_t QueuedCount() const { return queue_.size(); }

    void Advance(float dt);
    void OnEnable() override;
    // Content: clips, defaultClip, playAutomatically.
    void VisitFields(FieldVisitor& v) override;

private:
    struct Queued {
        std::string name;
        float fade;
    };
    const AnimationClipInfo* Find(std::string_view name) const;
    void Begin(const std::string& name, float fade);

    std::vector<AnimationClipInfo> clips_;
    std::deque<Queued> queue_;
    std::string defaultClip_;
    bool playAutomatically_ = true;
    std::string current_;
    std::string fadingOut_;
    float time_ = 0;
    float fade_ = 0;
    float fadeElapsed_ = 0;
};

// The common name of the clip-list player.
using Animation = ClipPlayer;

}  // namespace platform

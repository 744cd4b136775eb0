/*
 * Tracks which clip is playing, how far it has got and how a cross-fade is progressing. Play and
 * CrossFadeQueued check the name and then either start the clip through Begin or queue it, and
 * Advance moves time on, starts queued clips and wraps or ends the current one. An empty current_
 * means nothing is playing, and a non-empty fadingOut_ means a fade is under way.
 */
#include "platform/anim/ClipPlayer.h"

#include <algorithm>

#include "platform/anim/AnimatorSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/reflect/FieldVisitor.h"
#include "platform/reflect/TypeRegistry.h"

namespace platform {

void ClipPlayer::AddClip(std::string name, float length, bool loop) {
    for (AnimationClipInfo& c : clips_)
        if (c.name == name) {
            // A known name is updated in place. Advance looks the clip up by name at each step, so
            // a new length also applies to a clip already playing.
            c.length = length;
            c.loop = loop;
            return;
        }
    clips_.push_back({std::move(name), length, loop});
}

bool ClipPlayer::HasClip(std::string_view name) const { return Find(name) != nullptr; }

const AnimationClipInfo* ClipPlayer::Find(std::string_view name) const {
    for (const AnimationClipInfo& c : clips_)
        if (c.name == name) return &c;
    return nullptr;
}

void ClipPlayer::SetDefaultClip(std::string name, bool playAutomatically) {
    defaultClip_ = std::move(name);
    playAutomatically_ = playAutomatically;
}

void ClipPlayer::OnEnable() {
    // Enabling again while a clip is still current leaves it where it was instead of restarting
    // it.
    if (playAutomatically_ && !defaultClip_.empty() && !IsPlaying()) Play(defaultClip_);
    Engine::Current().RequireSystem<AnimatorSystem>().Register(*this);
}

bool ClipPlayer::Play(std::string_view name) {
    if (!Find(name)) {
        Log::Warning("ClipPlayer.Play: no clip named '" + std::string(name) + "'", &Node());
        return false;
    }
    queue_.clear();
    fadingOut_.clear();
    // The name is copied before Begin changes current_, so passing CurrentClip() to restart the
    // clip works.
    Begin(std::string(name), 0);
    return true;
}

bool ClipPlayer::CrossFadeQueued(std::string_view name, float fadeLength) {
    if (!Find(name)) {
        Log::Warning("ClipPlayer.CrossFadeQueued: no clip named '" + std::string(name) + "'", &Node());
        return false;
    }
    // With no clip to fade from, the fade length is dropped and the clip starts at full weight.
    if (!IsPlaying())
        Begin(std::string(name), 0);
    else
        queue_.push_back({std::string(name), std::max(0.0f, fadeLength)});
    return true;
}

void ClipPlayer::Stop() {
    queue_.clear();
    current_.clear();
    fadingOut_.clear();
    time_ = 0;
}

void ClipPlayer::Begin(const std::string& name, float fade) {
    // This must read current_ before the next line replaces it. A clip that was still fading out
    // is dropped, so at most two clips are involved at once.
    fadingOut_ = fade > 0 ? current_ : std::string();
    current_ = name;
    time_ = 0;
    fade_ = fade;
    fadeElapsed_ = 0;
}

float ClipPlayer::CurrentWeight() const {
    if (fadingOut_.empty() || fade_ <= 0) return IsPlaying() ? 1.0f : 0.0f;
    // With a fade of 0.4 s and 0.1 s elapsed the weight is 0.25.
    return std::min(1.0f, fadeElapsed_ / fade_);
}

void ClipPlayer::Advance(float dt) {
    if (!IsPlaying()) return;
    time_ += dt;
    if (!fadingOut_.empty()) {
        fadeElapsed_ += dt;
        if (fadeElapsed_ >= fade_) fadingOut_.clear();
    }
    const AnimationClipInfo* clip = Find(current_);
    float length = clip ? clip->length : 0.0f;
    // The next queued clip starts so that its fade ends when the current clip does.
    if (!queue_.empty()) {
        const Queued& next = queue_.front();
        // A queued clip also ends a looping one: the return below skips the wrap, so the loop
        // finishes its present pass and hands over. With length 2 and fade 0.5 the next clip
        // starts at 1.5.
        if (time_ >= length - next.fade) {
            // Copied because pop_front destroys the element that next refers to.
            Queued q = next;
            queue_.pop_front();
            // The time past the start point is passed on, so no time is lost between clips: at 1.6
            // with a start point of 1.5, the new clip begins 0.1 s in. The clamp covers a fade
            // longer than the clip, whose start point would otherwise be negative and add time
            // that never passed.
            float over = time_ - std::max(0.0f, length - q.fade);
            Begin(q.name, q.fade);
            Advance(over);
        }
        return;
    }
    // Whole passes are removed at once: time 5 with length 2 becomes 1. A looping clip of length 0
    // ends like a non-looping one, which avoids dividing by zero.
    if (time_ >= length) {
        if (clip && clip->loop && length > 0)
            time_ -= length * static_cast<float>(static_cast<int>(time_ / length));
        else
            current_.clear();
    }
}

void AnimationClipInfo::VisitFields(FieldVisitor& v) {
    v.Field("name", name);
    v.Field("length", length);
    v.Field("loop", loop);
}

void ClipPlayer::VisitFields(FieldVisitor& v) {
    v.Field("clips", clips_);
    v.Field("defaultClip", defaultClip_);
    v.Field("playAutomatically", playAutomatically_);
}

}  // namespace platform

SQUAD_REGISTER_COMPONENT(platform::ClipPlayer);

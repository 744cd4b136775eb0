/*
 * Builds the timeline of a sequence. Tweens and callbacks go through Add, which pauses a child
 * tween, records it in start order and stretches the sequence's duration; that duration is also
 * the point where the next append lands. Nothing is added once the sequence has started or ended.
 */
#include "platform/tween/Sequence.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/tween/TweenSystem.h"

namespace platform {
namespace {

TweenData* Data(const Tween& handle) {
    if (!Engine::HasCurrent()) return nullptr;
    TweenSystem* system = Engine::Current().GetSystem<TweenSystem>();
    return system ? system->Find(handle) : nullptr;
}

// Seconds a tween runs: its delay plus all its loops (0 for endless ones, which never end).
float Span(const TweenData& t) {
    // A delay of 0.5 with 3 loops of 2 seconds gives 6.5; an endless tween counts only its delay.
    return t.delay + (t.loops < 0 ? 0.0f : t.duration * static_cast<float>(std::max(1, t.loops)));
}

}  // namespace

Sequence& Sequence::Add(float at, Tween tween, std::function<void()> callback, bool append) {
    TweenData* seq = Data(tween_);
    if (!seq || seq->started) return *this;  // entries are fixed once the sequence has started
    float span = 0;
    // A null callback marks a tween entry. Callback entries keep a span of 0.
    if (callback == nullptr) {
        TweenData* child = Data(tween);
        if (!child) return *this;
        child->paused = true;
        span = Span(*child);
        seq = Data(tween_);
    }
    if (append) at = seq->duration;
    lastStart_ = at;
    // Joining a 0.5 second tween at 1 to a sequence lasting 3 leaves 3, as it ends at 1.5.
    seq->duration = std::max(seq->duration, at + span);
    seq->Functions().sequence.push_back({at, tween, std::move(callback), false});
    // A stable sort keeps entries with equal start times in the order they were added.
    std::stable_sort(seq->functions->sequence.begin(), seq->functions->sequence.end(),
                     [](const SequenceEntry& a, const SequenceEntry& b) { return a.at < b.at; });
    return *this;
}

Sequence& Sequence::Append(Tween tween) { return Add(0, tween, nullptr, true); }
Sequence& Sequence::Join(Tween tween) { return Add(lastStart_, tween, nullptr, false); }
Sequence& Sequence::Insert(float time, Tween tween) { return Add(std::max(0.0f, time), tween, nullptr, false); }

Sequence& Sequence::AppendInterval(float seconds) {
    // lastStart_ is left alone, so a Join after an interval still aligns with the last entry.
    if (TweenData* seq = Data(tween_); seq && !seq->started) seq->duration += std::max(0.0f, seconds);
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    // An empty callback must stop here, since Add would take it for a tween entry.
    return callback ? Add(0, {}, std::move(callback), true) : *this;
}

Sequence& Sequence::InsertCallback(float time, std::function<void()> callback) {
    return callback ? Add(std::max(0.0f, time), {}, std::move(callback), false) : *this;
}

}  // namespace platform

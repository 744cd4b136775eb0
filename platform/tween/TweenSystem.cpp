#include "platform/tween/TweenSystem.h"

#include <cmath>

#include "platform/core/Time.h"
#include "platform/math/Mathf.h"

namespace platform {
namespace {

uint64_t g_nextId = 1;  // process-wide, so a handle never names a tween of another engine

Vec4 ToVec4(Vec3 v) { return {v.x, v.y, v.z, 0}; }
Vec3 ToVec3(Vec4 v) { return {v.x, v.y, v.z}; }

// Punch offset factor over linear progress p: `halves` half-waves of a sine whose amplitude
// falls linearly from one half-wave to the next; swings below zero are scaled by elasticity.
float PunchShape(float p, int vibrato, float elasticity) {
    if (p <= 0 || p >= 1) return 0;
    int halves = 1 + std::max(0, vibrato);
    float phase = p * static_cast<float>(halves);
    int wave = std::min(halves - 1, static_cast<int>(phase));
    float amplitude = 1.0f - static_cast<float>(wave) / static_cast<float>(halves);
    float s = std::sin(phase * kPi) * amplitude;
    return s < 0 ? s * mathf::Clamp01(elasticity) : s;
}

// Spherical interpolation from qFrom to qTo that keeps going past t = 1 (or below 0) for
// overshooting eases. The parts that depend on the two ends only are worked out once per loop
// (PrepareSlerp), since a rotation tween is applied every frame between the same ends.
void PrepareSlerp(TweenData& t) {
    Quat b = t.qTo;
    float d = Quat::Dot(t.qFrom, b);
    if (d < 0) {
        b = {-b.x, -b.y, -b.z, -b.w};
        d = -d;
    }
    t.slerp.to = b;
    t.slerp.dot = d;
    if (d > 0.9995f) return;
    t.slerp.theta = std::acos(mathf::Clamp(d, -1.0f, 1.0f));
    t.slerp.sinTheta = std::sin(t.slerp.theta);
}

Quat SlerpUnclamped(const TweenData& tween, float t) {
    const Quat a = tween.qFrom, b = tween.slerp.to;
    if (tween.slerp.dot > 0.9995f)
        return Quat(a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t)
            .Normalized();
    const float theta = tween.slerp.theta, s = tween.slerp.sinTheta;
    float wa = std::sin((1 - t) * theta) / s, wb = std::sin(t * theta) / s;
    return Quat(a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb).Normalized();
}

bool IsRotation(TweenKind k) { return k == TweenKind::Rotation || k == TweenKind::LocalRotation; }

}  // namespace

Sequence TweenSystem::CreateSequence() {
    TweenData data;
    data.kind = TweenKind::Sequence;
    data.ease = Ease::Linear;
    data.Functions();
    return Sequence(Add(std::move(data)));
}

Tween TweenSystem::Add(TweenData data) {
    data.id = g_nextId++;
    data.fresh = updating_;
    data.started = false;
    data.killed = false;
    data.completedLoops = 0;
    data.position = 0;
    data.delayElapsed = 0;
    if (data.hasNode && !data.targetKey) data.targetKey = static_cast<const Object*>(data.node.Get());
    uint32_t slot;
    if (!freeSlots_.empty()) {
        slot = freeSlots_.back();
        freeSlots_.pop_back();
        tweens_[slot] = std::move(data);
    } else {
        slot = static_cast<uint32_t>(tweens_.size());
        tweens_.push_back(std::move(data));
    }
    if (updating_) freshSlots_.push_back(slot);
    return Tween(slot, tweens_[slot].id);
}

TweenData* TweenSystem::Find(const Tween& handle) {
    if (handle.id_ == 0 || handle.slot_ >= tweens_.size()) return nullptr;
    TweenData& t = tweens_[handle.slot_];
    return (t.id == handle.id_ && !t.killed) ? &t : nullptr;
}

const TweenData* TweenSystem::Find(const Tween& handle) const {
    return const_cast<TweenSystem*>(this)->Find(handle);
}

void TweenSystem::Kill(const Tween& handle, bool complete) {
    if (Find(handle)) Finish(handle.slot_, complete);
}

bool TweenSystem::Retarget(const Tween& handle, Vec3 to) {
    TweenData* t = Find(handle);
    if (!t) return false;
    switch (t->kind) {
        case TweenKind::Position:
        case TweenKind::LocalPosition:
        case TweenKind::LocalScale:
        case TweenKind::Rotation:
        case TweenKind::LocalRotation: break;
        default: return false;
    }
    t->to = {to.x, to.y, to.z, 0};
    t->started = false;  // the start value is read again at the next update
    t->completedLoops = 0;
    t->position = 0;
    t->delayElapsed = 0;
    if (updating_ && !t->fresh) {
        // Like a tween created now: first advanced by the next pass.
        t->fresh = true;
        freshSlots_.push_back(handle.slot_);
    }
    return true;
}

int TweenSystem::KillAll(const Object* target, bool complete) {
    return KillAll(static_cast<const void*>(target), complete);
}

int TweenSystem::KillAll(const void* target, bool complete) {
    if (!target) return 0;
    int n = 0;
    for (uint32_t i = 0; i < tweens_.size(); ++i) {
        TweenData& t = tweens_[i];
        if (t.id != 0 && !t.killed && t.targetKey == target) {
            Finish(i, complete);
            ++n;
        }
    }
    return n;
}

int TweenSystem::KillEverything(bool complete) {
    int n = 0;
    for (uint32_t i = 0; i < tweens_.size(); ++i)
        if (tweens_[i].id != 0 && !tweens_[i].killed) {
            Finish(i, complete);
            ++n;
        }
    return n;
}

bool TweenSystem::IsTweening(const void* target) const {
    if (!target) return false;
    for (const TweenData& t : tweens_)
        if (t.id != 0 && !t.killed && t.targetKey == target) return true;
    return false;
}

int TweenSystem::ActiveCount() const {
    int n = 0;
    for (const TweenData& t : tweens_) n += (t.id != 0 && !t.killed) ? 1 : 0;
    return n;
}

void TweenSystem::OnPhase(FramePhase phase) {
    if (phase != FramePhase::PostUpdate) return;
    const TimeState& time = Time::State();
    updating_ = true;
    // Tweens added by callbacks may grow the vector; they are marked fresh and skipped.
    for (uint32_t i = 0; i < tweens_.size(); ++i) {
        TweenData& t = tweens_[i];
        if (t.id == 0 || t.killed) continue;
        if (t.fresh) continue;
        Advance(i, t.realTime ? time.unscaledDeltaTime : time.deltaTime);
    }
    updating_ = false;
    for (uint32_t slot : freshSlots_) tweens_[slot].fresh = false;
    freshSlots_.clear();
    for (uint32_t slot : toFree_) Free(slot);
    toFree_.clear();
}

void TweenSystem::Advance(uint32_t slot, float dt) {
    TweenData* t = &tweens_[slot];
    const uint64_t id = t->id;
    SceneNode* node = t->hasNode ? t->node.Get() : nullptr;
    if ((t->hasNode && !node) || (t->hasTargetObject && !t->targetObject)) {
        Finish(slot, false);  // the target is gone: end without a sound
        return;
    }
    if (t->paused) return;
    if (t->delayElapsed < t->delay) {
        t->delayElapsed += dt;
        if (t->delayElapsed < t->delay) return;
        dt = t->delayElapsed - t->delay;
    }
    if (!t->started) ReadStart(*t);
    t->position += dt;
    // Ends of loops reached in this frame; a zero-length loop ends once per frame.
    while (t->position >= t->duration) {
        bool last = t->loops >= 0 && t->completedLoops + 1 >= std::max(1, t->loops);
        if (last) {
            Finish(slot, true);
            return;
        }
        Apply(*t, node, 1);
        t = &tweens_[slot];  // a sequence may have started tweens that grew the storage
        t->completedLoops++;
        t->position = t->duration > 0 ? t->position - t->duration : 0;
        if (t->loopType == LoopType::Incremental) ShiftIncremental(*t);
        if (!Call(slot, id, &TweenFunctions::onStepComplete) || tweens_[slot].killed) return;
        t = &tweens_[slot];
        node = t->hasNode ? t->node.Get() : nullptr;  // the callback may have destroyed it
        if (t->hasNode && !node) return;
        if (t->duration <= 0) break;
    }
    Apply(*t, node, t->duration > 0 ? t->position / t->duration : 1);
    Call(slot, id, &TweenFunctions::onUpdate);
}

float TweenSystem::Eased(const TweenData& t, float linear) const {
    if (t.ease == Ease::Custom && t.functions && t.functions->customEase)
        return t.functions->customEase(mathf::Clamp01(linear));
    return EvaluateEase(t.ease == Ease::Unset ? defaultEase_ : t.ease, linear);
}

void TweenSystem::Apply(TweenData& t, SceneNode* node, float progress) {
    // Odd loops of a yoyo run backwards.
    if (t.loopType == LoopType::Yoyo && (t.completedLoops % 2) == 1) progress = 1 - progress;
    if (t.kind == TweenKind::Sequence) {
        ReleaseDue(static_cast<uint32_t>(&t - tweens_.data()), t.id, t.duration * progress);
        return;
    }
    if (t.kind == TweenKind::Call || (t.hasNode && !node)) return;
    if (t.kind == TweenKind::PunchScale) {
        float e = Eased(t, progress);
        node->SetLocalScale(ToVec3(t.from) + t.punch * PunchShape(e, t.vibrato, t.elasticity));
        return;
    }
    float e = Eased(t, progress);
    if (IsRotation(t.kind)) {
        Quat q = t.fullRotation ? Quat::Euler(ToVec3(t.from + (t.to - t.from) * e)) : SlerpUnclamped(t, e);
        if (t.kind == TweenKind::Rotation)
            node->SetRotation(q);
        else
            node->SetLocalRotation(q);
        return;
    }
    Vec4 v = t.from + (t.to - t.from) * e;
    switch (t.kind) {
        case TweenKind::Position: node->SetPosition(ToVec3(v)); break;
        case TweenKind::LocalPosition: node->SetLocalPosition(ToVec3(v)); break;
        case TweenKind::LocalScale: node->SetLocalScale(ToVec3(v)); break;
        case TweenKind::Value:
            if (t.functions && t.functions->setter) t.functions->setter(v);
            break;
        default: break;
    }
}

void TweenSystem::ReleaseDue(uint32_t sequenceSlot, uint64_t sequenceId, float elapsed) {
    // Entries are released in order of time; a released tween runs on its own from then on,
    // first advanced by the time since its start so that it keeps the timeline's beat.
    for (size_t i = 0;; ++i) {
        TweenData* s = &tweens_[sequenceSlot];
        if (s->id != sequenceId || !s->functions || i >= s->functions->sequence.size()) return;
        SequenceEntry& e = s->functions->sequence[i];
        if (e.at > elapsed) return;
        if (e.released) continue;
        e.released = true;
        float late = elapsed - e.at;
        if (e.callback) {
            std::function<void()> callback = e.callback;
            callback();
        } else if (TweenData* child = Find(e.tween)) {
            Tween handle = e.tween;  // `e` is not touched again: the child's callbacks may end the sequence
            child->paused = false;
            uint32_t slot = handle.slot_;
            Advance(slot, late);
            if (TweenData* again = Find(handle); again && updating_) {
                again->fresh = true;  // already advanced in this pass
                freshSlots_.push_back(slot);
            }
        }
    }
}

void TweenSystem::ReadStart(TweenData& t) {
    t.started = true;
    SceneNode* node = t.hasNode ? t.node.Get() : nullptr;
    switch (t.kind) {
        case TweenKind::Position: t.from = ToVec4(node->Position()); break;
        case TweenKind::LocalPosition: t.from = ToVec4(node->LocalPosition()); break;
        case TweenKind::LocalScale:
        case TweenKind::PunchScale: t.from = ToVec4(node->LocalScale()); break;
        case TweenKind::Rotation:
        case TweenKind::LocalRotation: {
            Quat q = t.kind == TweenKind::Rotation ? node->Rotation() : node->LocalRotation();
            t.qFrom = q;
            t.from = ToVec4(q.EulerAngles());
            t.qTo = Quat::Euler(ToVec3(t.to));
            PrepareSlerp(t);
            break;
        }
        case TweenKind::Value:
            if (t.functions && t.functions->getter && t.toOnly) t.from = t.functions->getter();
            break;
        case TweenKind::Call:
        case TweenKind::Sequence: break;
    }
}

void TweenSystem::ShiftIncremental(TweenData& t) {
    if (IsRotation(t.kind) && !t.fullRotation) {
        Quat step = t.qTo * t.qFrom.Inverse();
        t.qFrom = t.qTo;
        t.qTo = (step * t.qTo).Normalized();
        PrepareSlerp(t);
        return;
    }
    if (t.kind == TweenKind::PunchScale) return;
    Vec4 change = t.to - t.from;
    t.from = t.to;
    t.to = t.to + change;
}

void TweenSystem::Finish(uint32_t slot, bool complete) {
    const uint64_t id = tweens_[slot].id;
    if (tweens_[slot].kind == TweenKind::Sequence && tweens_[slot].functions) {
        // Entries still waiting end with the sequence; completing it completes them, in order.
        std::vector<SequenceEntry> entries = tweens_[slot].functions->sequence;
        for (SequenceEntry& e : tweens_[slot].functions->sequence) e.released = true;
        tweens_[slot].killed = true;
        for (const SequenceEntry& e : entries) {
            if (complete && !e.released && e.callback) {
                std::function<void()> callback = e.callback;
                callback();
            }
            if (e.tween.id_ != 0 && Find(e.tween)) Finish(e.tween.slot_, complete);
        }
        if (tweens_[slot].id != id) return;
    }
    TweenData& t = tweens_[slot];
    bool targetAlive = !(t.hasNode && !t.node) && !(t.hasTargetObject && !t.targetObject);
    if (complete && targetAlive) {
        if (!t.started) ReadStart(t);
        // Jump to the end of the last loop (of the current one, for endless tweens).
        if (t.loops > 1 && t.loopType == LoopType::Incremental)
            for (int i = t.completedLoops + 1; i < t.loops; ++i) ShiftIncremental(t);
        if (t.loops > 1) t.completedLoops = t.loops - 1;
        Apply(t, t.hasNode ? t.node.Get() : nullptr, 1);
        t.completedLoops++;
        t.killed = true;
        if (!Call(slot, id, &TweenFunctions::onUpdate)) return;
        Call(slot, id, &TweenFunctions::onStepComplete);
        Call(slot, id, &TweenFunctions::onComplete);
    } else {
        t.killed = true;
    }
    if (updating_)
        toFree_.push_back(slot);
    else
        Free(slot);
}

bool TweenSystem::Call(uint32_t slot, uint64_t id, std::function<void()> TweenFunctions::*which) {
    // A copy: the callback may start tweens (growing the storage) or end this one.
    const TweenFunctions* functions = tweens_[slot].functions.get();
    if (!functions || !(functions->*which)) return true;
    std::function<void()> callback = functions->*which;
    callback();
    const TweenData& t = tweens_[slot];
    return t.id == id;
}

void TweenSystem::Free(uint32_t slot) {
    TweenData& t = tweens_[slot];
    if (t.id == 0) return;
    t = TweenData{};
    freeSlots_.push_back(slot);
}

}  // namespace platform

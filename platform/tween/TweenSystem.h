#pragma once
// Runs every tween of an engine, once per frame in FramePhase::PostUpdate (after Update and the
// routines, before LateUpdate; see platform/core/Lifecycle.h). Created on demand by the Tweens
// factory through Engine::RequireSystem<TweenSystem>().
//
// Each pass advances a tween by the game frame time (UpdateType::Normal) or the unscaled frame
// time (UpdateType::Unscaled), applies its eased value and calls its callbacks. A tween created
// inside a callback is first advanced by the next pass. A tween whose node or target Object is
// destroyed ends silently, without callbacks.
#include <cstdint>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/TweenData.h"

namespace platform {

class TweenSystem final : public EngineSystem {
public:
    void OnPhase(FramePhase phase) override;

    // Starts a tween described by `data` (its id and bookkeeping are set here).
    Tween Add(TweenData data);

    // A sequence: tweens appended to it wait (paused) until their time on its timeline.
    Sequence CreateSequence();

    // Kills every tween whose target is `target`; returns how many. See Tween::Kill.
    int KillAll(const Object* target, bool complete = false);
    int KillAll(const void* target, bool complete = false);
    // Kills every tween.
    int KillEverything(bool complete = false);
    bool IsTweening(const Object* target) const { return IsTweening(static_cast<const void*>(target)); }
    bool IsTweening(const void* target) const;
    int ActiveCount() const;

    // The ease used by tweens left at Ease::Unset.
    void SetDefaultEase(Ease ease) { defaultEase_ = ease == Ease::Unset ? Ease::OutQuad : ease; }
    Ease DefaultEase() const { return defaultEase_; }

    // The tween behind a handle, or nullptr when it has ended. Used by Tween.
    TweenData* Find(const Tween& handle);
    const TweenData* Find(const Tween& handle) const;
    void Kill(const Tween& handle, bool complete);
    // See Tween::Retarget.
    bool Retarget(const Tween& handle, Vec3 to);

private:
    friend class Sequence;
    void Advance(uint32_t slot, float dt);
    void Apply(TweenData& t, SceneNode* node, float progress);
    void ReadStart(TweenData& t);
    void ReleaseDue(uint32_t sequenceSlot, uint64_t sequenceId, float elapsed);
    void ShiftIncremental(TweenData& t);
    void Finish(uint32_t slot, bool complete);
    void Free(uint32_t slot);
    // Calls one callback of the tween in `slot`; false when its slot was freed inside it.
    bool Call(uint32_t slot, uint64_t id, std::function<void()> TweenFunctions::*which);
    float Eased(const TweenData& t, float linear) const;

    std::vector<TweenData> tweens_;
    std::vector<uint32_t> freeSlots_;
    std::vector<uint32_t> toFree_;
    std::vector<uint32_t> freshSlots_;  // skipped by the current pass, updated from the next one
    bool updating_ = false;
    Ease defaultEase_ = Ease::OutQuad;
};

}  // namespace platform

#pragma once
// A handle to one running tween. Handles are small values that name a tween by id: every call on
// a handle whose tween has ended (completed, killed, or died with its target) is a safe no-op,
// and IsActive() reports false. The tween itself lives in the TweenSystem of the current engine.
//
// Setters are fluent and meant to be chained right after creation:
//   Tweens::LocalMove(node, {0, 1, 0}, 0.5f).SetEase(Ease::OutBack).SetLoops(-1, LoopType::Yoyo);
#include <cstdint>
#include <functional>

#include "platform/math/Vector.h"
#include "platform/tween/Ease.h"

namespace platform {

class AnimationCurve;
class Object;

enum class LoopType {
    Restart,      // every loop starts again from the start value
    Yoyo,         // odd loops play backwards, from the end value to the start value
    Incremental,  // every loop continues from where the last ended, by the same change
};

// Which clock drives a tween.
enum class UpdateType {
    Normal,    // game time: follows the time scale, stands still under time scale 0
    Unscaled,  // real (unscaled) frame time: runs under any time scale
};

class Tween {
public:
    Tween() = default;

    // True from creation until the tween completes, is killed or its target is destroyed.
    bool IsActive() const;
    // Active, not paused and past its delay.
    bool IsPlaying() const;
    // Ends the tween. Without `complete` it stops where it is and calls nothing. With `complete`
    // it jumps to its final value (the end of its last loop) and calls OnComplete.
    void Kill(bool complete = false);
    void Complete() { Kill(true); }
    void Pause();
    void Play();
    // Starts the tween again toward a new end value (a vector, or Euler angles in degrees for a
    // rotation), as a tween newly created with the same settings would run: from the value at its
    // next update, over its full duration and delay, loops counted afresh, keeping this handle and
    // its callbacks. Meant for a tween that is re-aimed every step, where each new aim replaces the
    // last. False (and nothing changes) when the tween has ended or has no vector value.
    bool Retarget(Vec3 to);
    // Number of loops finished so far.
    int CompletedLoops() const;
    // Seconds of one loop.
    float Duration() const;

    // Easing of each loop; default Ease::Unset (the system's default ease).
    Tween& SetEase(Ease ease);
    // Eases by a curve over [0, 1] (time 0 → start value, value 1 → end value).
    Tween& SetEase(const AnimationCurve& curve);
    Tween& SetEase(std::function<float(float)> ease);
    // Total number of plays (1 = once, -1 = endless) and how each loop after the first starts.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    // Seconds (of the tween's own clock) before it starts; the start value is read when it starts.
    Tween& SetDelay(float seconds);
    Tween& SetUpdate(UpdateType type);
    Tween& SetUpdate(bool realTime) { return SetUpdate(realTime ? UpdateType::Unscaled : UpdateType::Normal); }
    // The object KillAll(target) finds this tween by. Tweens of nodes have their node as target.
    // A tween whose target Object is destroyed dies silently.
    Tween& SetTarget(const Object* target);
    Tween& SetTarget(const void* target);
    // Called once when the last loop ends (never when killed without completing).
    Tween& OnComplete(std::function<void()> callback);
    // Called at the end of every loop, the last one included.
    Tween& OnStepComplete(std::function<void()> callback);
    // Called after every update that changed the value.
    Tween& OnUpdate(std::function<void()> callback);

    uint64_t Id() const { return id_; }
    bool operator==(const Tween&) const = default;

private:
    friend class TweenSystem;
    Tween(uint32_t slot, uint64_t id) : slot_(slot), id_(id) {}
    uint32_t slot_ = 0;
    uint64_t id_ = 0;  // 0 never names a tween
};

}  // namespace platform

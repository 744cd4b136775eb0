/*
 * Implements the tween handle as a thin front over the current engine's tween system. Calls look
 * the tween up by handle and do nothing, or return a neutral value, when the engine, system or
 * tween is gone. Setters write straight into the tween's state and return the handle for chaining,
 * while Kill and Retarget are passed to the system.
 */
#include "platform/tween/Tween.h"

#include "platform/anim/AnimationCurve.h"
#include "platform/core/Engine.h"
#include "platform/tween/TweenSystem.h"

namespace platform {
namespace {

TweenSystem* System() { return Engine::HasCurrent() ? Engine::Current().GetSystem<TweenSystem>() : nullptr; }

TweenData* Data(const Tween& handle) {
    TweenSystem* system = System();
    return system ? system->Find(handle) : nullptr;
}

}  // namespace

bool Tween::IsActive() const { return Data(*this) != nullptr; }

bool Tween::IsPlaying() const {
    const TweenData* t = Data(*this);
    // With no delay this holds from creation, since 0 >= 0, even before the first update.
    return t && !t->paused && t->delayElapsed >= t->delay;
}

void Tween::Kill(bool complete) {
    if (TweenSystem* system = System()) system->Kill(*this, complete);
}

void Tween::Pause() {
    if (TweenData* t = Data(*this)) t->paused = true;
}

void Tween::Play() {
    if (TweenData* t = Data(*this)) t->paused = false;
}

bool Tween::Retarget(Vec3 to) {
    TweenSystem* system = System();
    return system && system->Retarget(*this, to);
}

int Tween::CompletedLoops() const {
    const TweenData* t = Data(*this);
    return t ? t->completedLoops : 0;
}

float Tween::Duration() const {
    const TweenData* t = Data(*this);
    return t ? t->duration : 0;
}

Tween& Tween::SetEase(Ease ease) {
    if (TweenData* t = Data(*this)) {
        t->ease = ease;
        // Releases a curve that is no longer used. The pointer is tested directly because
        // Functions() would allocate the block just to clear it.
        if (ease != Ease::Custom && t->functions) t->functions->customEase = nullptr;
    }
    return *this;
}

Tween& Tween::SetEase(const AnimationCurve& curve) {
    // The lambda captures the curve by value, so it holds no reference to the caller's object.
    return SetEase([curve](float x) { return curve.Evaluate(x); });
}

Tween& Tween::SetEase(std::function<float(float)> ease) {
    if (TweenData* t = Data(*this)) {
        // Tested before the move, which leaves the source in an unspecified state. An empty
        // function selects the default ease.
        bool set = static_cast<bool>(ease);
        t->Functions().customEase = std::move(ease);
        t->ease = set ? Ease::Custom : Ease::Unset;
    }
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    if (TweenData* t = Data(*this)) {
        // Any negative count becomes -1 for endless, and 0 becomes 1, so a tween plays at least
        // once.
        t->loops = loops < 0 ? -1 : std::max(1, loops);
        t->loopType = type;
    }
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    // Ignored after the start, when the delay is already over and the start value has been read.
    if (TweenData* t = Data(*this))
        if (!t->started) t->delay = std::max(0.0f, seconds);
    return *this;
}

Tween& Tween::SetUpdate(UpdateType type) {
    if (TweenData* t = Data(*this)) t->realTime = type == UpdateType::Unscaled;
    return *this;
}

Tween& Tween::SetTarget(const Object* target) {
    if (TweenData* t = Data(*this)) {
        t->targetKey = target;
        t->targetObject = const_cast<Object*>(target);
        // Kept apart from the reference so that a destroyed target can be told from one that was
        // never set.
        t->hasTargetObject = target != nullptr;
    }
    return *this;
}

Tween& Tween::SetTarget(const void* target) {
    if (TweenData* t = Data(*this)) {
        t->targetKey = target;
        // A plain pointer carries no lifetime, so the earlier object is dropped and its
        // destruction no longer concerns this tween.
        t->targetObject.Reset();
        t->hasTargetObject = false;
    }
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    // Holds a single callback: a later call replaces the earlier one, and an empty function
    // removes it.
    if (TweenData* t = Data(*this)) t->Functions().onComplete = std::move(callback);
    return *this;
}

Tween& Tween::OnStepComplete(std::function<void()> callback) {
    if (TweenData* t = Data(*this)) t->Functions().onStepComplete = std::move(callback);
    return *this;
}

Tween& Tween::OnUpdate(std::function<void()> callback) {
    if (TweenData* t = Data(*this)) t->Functions().onUpdate = std::move(callback);
    return *this;
}

}  // namespace platform

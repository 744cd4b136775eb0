/*
 * Keeps one list of animators and one of clip players, and steps both in the PostUpdate phase,
 * animators first. Components enter through Register, and entries leave only once their object is
 * destroyed, so a disabled component stays listed and is merely skipped.
 */
#include "platform/anim/AnimatorSystem.h"

#include <algorithm>

#include "platform/anim/Animator.h"
#include "platform/anim/ClipPlayer.h"
#include "platform/core/Time.h"

namespace platform {
namespace {

template <class T>
void AddOnce(std::vector<Ref<T>>& list, T& item) {
    // ClipPlayer registers on every enable, and a second entry would advance it twice per frame.
    Ref<T> ref(&item);
    if (std::find(list.begin(), list.end(), ref) == list.end()) list.push_back(ref);
}

float FrameTime(const Animator& a) { return a.UnscaledTime() ? Time::UnscaledDeltaTime() : Time::DeltaTime(); }
float FrameTime(const ClipPlayer&) { return Time::DeltaTime(); }

// Advances the live entries and drops the destroyed ones.
template <class T>
void Tick(std::vector<Ref<T>>& list) {
    // Erasing happens only here, before the loop, so indices stay valid during it. The loop goes
    // by index and rereads the size because an Advance that leads to another Register may grow the
    // vector, which would invalidate iterators.
    std::erase_if(list, [](const Ref<T>& r) { return !r.IsAlive(); });
    for (size_t i = 0; i < list.size(); ++i)
        if (T* t = list[i].Get(); t && t->IsActiveAndEnabled()) t->Advance(FrameTime(*t));
}

}  // namespace

void AnimatorSystem::Register(Animator& animator) { AddOnce(animators_, animator); }
void AnimatorSystem::Register(ClipPlayer& player) { AddOnce(players_, player); }

void AnimatorSystem::OnPhase(FramePhase phase) {
    if (phase != FramePhase::PostUpdate) return;
    Tick(animators_);
    Tick(players_);
}

}  // namespace platform

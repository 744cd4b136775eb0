/*
 * Turns show and hide requests into animator triggers and leaves the timing to a router. Play
 * hands the router two callbacks: the first sets the trigger, the second is the caller's
 * completion, which runs when the router reports the end.
 */
#include "ui/providers/AnimatorRoot.h"

#include "platform/reflect/FieldVisitor.h"
#include "platform/reflect/TypeRegistry.h"

namespace ui {

platform::SceneNode* AnimatorRoot::Root() const {
    if (platform::SceneNode* sub = _subRoot.Get()) return sub;
    platform::Animator* animator = _animator.Get();
    return animator ? &animator->Node() : nullptr;
}

bool AnimatorRoot::IsActive() const {
    platform::SceneNode* root = Root();
    return root && root->ActiveInHierarchy();
}

IActionLifetimeRouter* AnimatorRoot::Router() const {
    // A cross cast from the component to the interface: null when the reference is unset or the
    // component does not implement it.
    return dynamic_cast<IActionLifetimeRouter*>(_actionRouter.Get());
}

bool AnimatorRoot::IsValid() const { return _animator.IsAlive() && Router() != nullptr; }

void AnimatorRoot::Play(int triggerHash, RootCallback onComplete) {
    IActionLifetimeRouter* router = Router();
    if (!router) {
        // Without a router nothing would ever report the end: finish at once.
        if (platform::Animator* animator = _animator.Get()) animator->SetTrigger(triggerHash);
        if (onComplete) onComplete();
        return;
    }
    // The callback holds its own reference to the animator instead of this object, so it can run
    // later and simply skips an animator that is gone by then.
    platform::Ref<platform::Animator> animator = _animator;
    router->Init([animator, triggerHash] {
        if (animator) animator->SetTrigger(triggerHash);
    }, std::move(onComplete));
}

void AnimatorRoot::ShowOverride(RootCallback onComplete) {
    // Root is activated before the trigger goes out, so that the animator's node is not left
    // switched off by Root when it has to play.
    if (platform::SceneNode* root = Root()) root->SetActive(true);
    Play(_showTriggerHash, std::move(onComplete));
}

// Only sets the trigger and waits; nothing in this class deactivates Root afterwards, so IsActive
// can stay true after a hide.
void AnimatorRoot::HideOverride(RootCallback onComplete) { Play(_hideTriggerHash, std::move(onComplete)); }

void AnimatorRoot::Reset(platform::SceneNode* parent) {
    // A working setup is left alone. If either reference is missing, both are searched for again,
    // so an animator already set may be replaced.
    if (IsValid() || !parent) return;
    _animator = parent->GetComponentInChildren<platform::Animator>(true);
    // There is no search by interface here, so each component is tested by cast and the first
    // match is kept.
    for (platform::Component* c : parent->GetComponentsInChildren<platform::Component>(true))
        if (dynamic_cast<IActionLifetimeRouter*>(c)) {
            _actionRouter = c;
            break;
        }
}

void AnimatorRoot::VisitFields(platform::FieldVisitor& v) {
    v.Field("_animator", _animator);
    v.Field("_actionRouter", _actionRouter);
    v.Field("_subRoot", _subRoot);
    v.Field("_showTriggerHash", _showTriggerHash);
    v.Field("_hideTriggerHash", _hideTriggerHash);
}

}  // namespace ui

SQUAD_REGISTER_POLYMORPHIC(ui::RootProvider, ui::AnimatorRoot);

#pragma once
// Shows and hides content through animator triggers; the router reports when the show or hide
// animation has ended. Root is `_subRoot` when set, else the animator's node; active while Root
// is active in the hierarchy.
// Content: { "$type": "AnimatorRoot", "_animator": "Panel:Animator",
//            "_actionRouter": "Panel:AnimatedActionRouter",
//            "_showTriggerHash": <Animator::StringToHash("Show")>, "_hideTriggerHash": ... }
#include "platform/anim/Animator.h"
#include "platform/core/Object.h"
#include "ui/providers/IActionLifetimeRouter.h"
#include "ui/providers/RootProvider.h"

namespace ui {

class AnimatorRoot : public RootProvider {
public:
    bool IsActive() const override;
    platform::SceneNode* Root() const override;
    void Reset(platform::SceneNode* parent) override;
    bool IsValid() const override;
    void VisitFields(platform::FieldVisitor& v) override;

    platform::Ref<platform::Animator> _animator;
    platform::Ref<platform::Component> _actionRouter;  // a component implementing IActionLifetimeRouter
    platform::Ref<platform::SceneNode> _subRoot;       // may be none
    int _showTriggerHash = 0;
    int _hideTriggerHash = 0;

protected:
    void ShowOverride(RootCallback onComplete) override;
    void HideOverride(RootCallback onComplete) override;

private:
    IActionLifetimeRouter* Router() const;
    void Play(int triggerHash, RootCallback onComplete);
};

}  // namespace ui

#pragma once
// Shows UI content by fading its canvas group's alpha from the hidden to the shown value
// (`_minMaxValues`, default 0 and 1) over `_animationDuration` seconds of game time.
// Active only while the group's node is on and its alpha has reached the shown value, so a
// group resting half-faded counts as hidden: TryShow fades it in from the hidden value.
#include "platform/core/Object.h"
#include "platform/math/Vector.h"
#include "platform/ui/CanvasGroup.h"
#include "ui/providers/RootProvider.h"

namespace ui {

class CanvasGroupRoot : public UIRootProvider {
public:
    bool IsActive() const override;
    platform::SceneNode* Root() const override;
    void Reset(platform::SceneNode* parent) override;
    bool IsValid() const override { return _canvasGroup.IsAlive(); }
    void VisitFields(platform::FieldVisitor& v) override;

    platform::Ref<platform::CanvasGroup> _canvasGroup;
    platform::Vec2 _minMaxValues{0, 1};  // hidden alpha, shown alpha
    float _animationDuration = 0.2f;     // seconds

protected:
    void ShowOverride(RootCallback onComplete) override;
    void HideOverride(RootCallback onComplete) override;
    void OnEnabled(RootCallback onComplete) override;
    void OnDisabled(RootCallback onComplete) override;

private:
    void Fade(float to, RootCallback onComplete);
};

}  // namespace ui

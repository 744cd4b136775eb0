/*
 * Shows and hides content by fading a canvas group's alpha between _minMaxValues.x (hidden) and
 * _minMaxValues.y (shown). ShowOverride and HideOverride go through Fade, which reports completion
 * when its tween ends, while OnEnabled and OnDisabled jump to the end value and report at once.
 */
#include "ui/providers/CanvasGroupRoot.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/reflect/FieldVisitor.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/tween/Tweens.h"

namespace ui {

namespace {
// Equality within a relative tolerance, with a floor for values near zero.
bool Approximately(float a, float b) {
    // Near 1 the tolerance is about 0.000001, so 1 and 0.99 differ. For two zeros the relative
    // part is 0 and the strict comparison below would fail, hence the floor.
    float tolerance = std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)),
                               8 * std::numeric_limits<float>::min());
    return std::fabs(a - b) < tolerance;
}
}  // namespace

bool CanvasGroupRoot::IsActive() const {
    platform::CanvasGroup* group = _canvasGroup.Get();
    // True only once alpha has reached the shown value: halfway through a fade the node is on, but
    // this is still false.
    return group && group->Node().ActiveSelf() && Approximately(group->alpha, _minMaxValues.y);
}

platform::SceneNode* CanvasGroupRoot::Root() const {
    platform::CanvasGroup* group = _canvasGroup.Get();
    return group ? &group->Node() : nullptr;
}

void CanvasGroupRoot::Fade(float to, RootCallback onComplete) {
    platform::CanvasGroup* group = _canvasGroup.Get();
    if (!group) {
        // With nothing to fade, completion is reported at once so that the caller is not left
        // waiting.
        if (onComplete) onComplete();
        return;
    }
    // The tween's functions hold this reference, so if the group goes away during the fade they
    // read 0 and write nothing.
    platform::Ref<platform::CanvasGroup> ref = group;
    platform::Tweens::To([ref] { return ref ? ref->alpha : 0.f; },
                         [ref](float a) { if (ref) ref->alpha = a; }, to, _animationDuration)
        .SetTarget(group)
        .SetEase(platform::Ease::Linear)
        .OnComplete([onComplete = std::move(onComplete)] {
            if (onComplete) onComplete();
        });
}

void CanvasGroupRoot::ShowOverride(RootCallback onComplete) {
    if (platform::CanvasGroup* group = _canvasGroup.Get()) {
        // Alpha is lowered before the node is switched on, so the content does not appear at its
        // old alpha first. A show during a fade thus restarts from the hidden value.
        group->alpha = _minMaxValues.x;
        group->Node().SetActive(true);
    }
    Fade(_minMaxValues.y, std::move(onComplete));
}

// Starts from the current alpha, not from the shown value, and leaves the node active: here hidden
// means faded, not switched off.
void CanvasGroupRoot::HideOverride(RootCallback onComplete) { Fade(_minMaxValues.x, std::move(onComplete)); }

void CanvasGroupRoot::OnEnabled(RootCallback onComplete) {
    if (platform::CanvasGroup* group = _canvasGroup.Get()) group->alpha = _minMaxValues.y;
    if (onComplete) onComplete();
}

void CanvasGroupRoot::OnDisabled(RootCallback onComplete) {
    if (platform::CanvasGroup* group = _canvasGroup.Get()) group->alpha = _minMaxValues.x;
    if (onComplete) onComplete();
}

void CanvasGroupRoot::Reset(platform::SceneNode* parent) {
    // A valid setup is kept; otherwise the group found under the parent is taken, which may be
    // none.
    if (IsValid() || !parent) return;
    _canvasGroup = parent->GetComponentInChildren<platform::CanvasGroup>(false);
}

void CanvasGroupRoot::VisitFields(platform::FieldVisitor& v) {
    v.Field("_canvasGroup", _canvasGroup);
    v.Field("_minMaxValues", _minMaxValues);
    v.Field("_animationDuration", _animationDuration);
}

}  // namespace ui

SQUAD_REGISTER_POLYMORPHIC(ui::RootProvider, ui::CanvasGroupRoot);

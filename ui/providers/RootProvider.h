#pragma once
// The base of the root-provider kinds: a plain reflected object that an owner (popup, view, tab,
// RootBehavior) holds polymorphically as std::unique_ptr<RootProvider>; content picks the kind
// with "$type" (TransformRoot, CanvasGroupRoot, AnimatorRoot).
//
// Show = ShowOverride, then OnEnabled. Hide = HideOverride, then HideInstantly (deactivate Root,
// then OnDisabled). The Try forms act only when the provider is hidden (TryShow) or shown
// (TryHide); otherwise nothing happens and the callback is never called.
//
// Continuations of a transition are dropped when the provider is destroyed before it ends.
#include <memory>

#include "platform/core/SceneNode.h"
#include "ui/providers/IRootProvider.h"

namespace platform {
class FieldVisitor;
}

namespace ui {

class RootProvider : public IRootProvider {
public:
    RootProvider() = default;
    ~RootProvider() override = default;
    RootProvider(const RootProvider&) = delete;
    RootProvider& operator=(const RootProvider&) = delete;

    // The root scene node of the content (may be null when the provider is not set up).
    virtual platform::SceneNode* Root() const = 0;

    void Show(RootCallback onComplete) override;
    void Hide(RootCallback onComplete) override;
    void TryShow() { TryShow(nullptr); }
    void TryShow(RootCallback onComplete);
    void TryHide() { TryHide(nullptr); }
    void TryHide(RootCallback onComplete);
    void HideInstantly() override { HideInstantly(nullptr); }
    void HideInstantly(RootCallback onComplete);
    void ShowInstantly();

    // Fills in what is missing from the children of `parent` (the editor's reset); default nothing.
    virtual void Reset(platform::SceneNode* parent);
    // Whether the provider has what it needs to work; default true.
    virtual bool IsValid() const;

    virtual void VisitFields(platform::FieldVisitor&) {}

protected:
    // Starts the show transition; calls `onComplete` when it ends.
    virtual void ShowOverride(RootCallback onComplete) = 0;
    // Starts the hide transition; calls `onComplete` when it ends (the base deactivates Root then).
    virtual void HideOverride(RootCallback onComplete) = 0;
    // After showing / after deactivating; default: call onComplete.
    virtual void OnEnabled(RootCallback onComplete);
    virtual void OnDisabled(RootCallback onComplete);

    // Wraps a continuation so that it does nothing once this provider is gone.
    RootCallback Guarded(RootCallback continuation) const;

private:
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// The base of the kinds that show UI content (CanvasGroupRoot); adds nothing.
class UIRootProvider : public RootProvider {};

}  // namespace ui

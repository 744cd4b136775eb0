#pragma once
// A component that wraps a root provider for content that shows itself when enabled: when the
// component is enabled it fills in a provider that is not set up from its own node, then shows.
// A new component holds a TransformRoot.
#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "ui/providers/RootProvider.h"

namespace ui {

class RootBehavior : public platform::Component, public IRootProvider {
public:
    RootBehavior();

    bool IsActive() const override;
    void Show() { Show(nullptr); }
    void Show(RootCallback onComplete) override;   // TryShow of the provider
    void Hide() { Hide(nullptr); }
    void Hide(RootCallback onComplete) override;   // TryHide of the provider
    void ShowInstantly();
    void HideInstantly() override;
    // Replaces the provider; throws framework::NullReferenceError "Root is null!" for none (keeping the old).
    void ChangeType(std::unique_ptr<RootProvider> newRoot);
    // Fills in the provider from this node (the editor's reset).
    void Reset();
    RootProvider* Provider() const { return _root.get(); }

    void OnEnable() override;
    void VisitFields(platform::FieldVisitor& v) override;

    std::unique_ptr<RootProvider> _root;
};

// Forwards the provider operations to a RootBehavior, for owners that hold providers by value.
class RootBehaviorRouter : public IRootProvider {
public:
    bool IsActive() const override;
    void Show(RootCallback onComplete) override;
    void Hide(RootCallback onComplete) override;
    void HideInstantly() override;
    void VisitFields(platform::FieldVisitor& v);

    platform::Ref<RootBehavior> _behavior;
};

}  // namespace ui

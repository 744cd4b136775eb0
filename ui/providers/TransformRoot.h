#pragma once
// Shows content by activating its node, with optional tween effects on the way in and out.
// Active while the node's own flag is on (a running hide still counts as active).
// Content: { "$type": "TransformRoot", "_root": "Content",
//            "_activationEffect": { "$type": "DoScaleTransformEffect" } }
#include <memory>

#include "platform/core/Object.h"
#include "ui/providers/RootProvider.h"
#include "ui/providers/TransformSwitchEffect.h"

namespace ui {

class TransformRoot : public RootProvider {
public:
    bool IsActive() const override;
    platform::SceneNode* Root() const override { return _root.Get(); }
    void Reset(platform::SceneNode* parent) override;
    bool IsValid() const override { return _root.IsAlive(); }
    void VisitFields(platform::FieldVisitor& v) override;

    platform::Ref<platform::SceneNode> _root;
    std::unique_ptr<TransformSwitchEffect> _activationEffect;    // may be none
    std::unique_ptr<TransformSwitchEffect> _deactivationEffect;  // may be none

protected:
    void ShowOverride(RootCallback onComplete) override;
    void HideOverride(RootCallback onComplete) override;
};

}  // namespace ui

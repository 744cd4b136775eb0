#pragma once
// Alpha, interactability and ray-cast blocking for a whole UI subtree. Groups nest: the effective
// alpha is the product of the group alphas up to the canvas (or up to a group that ignores its
// parents), and the subtree is interactable or blocks ray casts only if every such group says so.
#include "platform/core/Component.h"

namespace platform {

class CanvasGroup : public Component {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    void VisitFields(FieldVisitor& v) override;

    // Effective values for a node, from the groups on it and its parents.
    static float EffectiveAlpha(const SceneNode& node);
    static bool EffectiveInteractable(const SceneNode& node);
    static bool EffectiveBlocksRaycasts(const SceneNode& node);
};

}  // namespace platform

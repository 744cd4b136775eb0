/*
 * Shows or hides a node by changing the alpha and ray-cast flag of its canvas group; the node is
 * not deactivated. Awake caches the group, and Group repeats the lookup while that reference is
 * empty.
 */
#include "ui/screens/UIBehaviour.h"

#include "platform/reflect/FieldVisitor.h"
#include "platform/reflect/Operations.h"
#include "platform/reflect/TypeRegistry.h"

namespace ui {

void UIBehaviour::Awake() { canvasGroup = GetComponent<platform::CanvasGroup>(); }

platform::CanvasGroup* UIBehaviour::Group() {
    if (!canvasGroup) canvasGroup = GetComponent<platform::CanvasGroup>();
    return canvasGroup.Get();
}

void UIBehaviour::SetActive(bool isActive) {
    platform::CanvasGroup* group = Group();
    if (!group) return;
    group->alpha = isActive ? 1.f : 0.f;
    group->blocksRaycasts = isActive;
}

}  // namespace ui

SQUAD_REGISTER_COMPONENT(ui::UIBehaviour);
SQUAD_REGISTER_OPERATION(ui::UIBehaviour, "SetActive", &ui::UIBehaviour::SetActive);

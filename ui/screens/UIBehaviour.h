#pragma once
// A UI node shown and hidden through its canvas group.
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/ui/CanvasGroup.h"

namespace ui {

class UIBehaviour : public platform::Component {
public:
    // The node's canvas group (looked up again when missing); null when there is none.
    platform::CanvasGroup* Group();
    // Alpha 1 and ray casts blocked when active; alpha 0 and ray casts passing through otherwise.
    void SetActive(bool isActive);

    void Awake() override;

protected:
    platform::Ref<platform::CanvasGroup> canvasGroup;
};

}  // namespace ui

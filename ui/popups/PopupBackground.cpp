/*
 * Exposes the background's button and open and close events to content, and finds its canvas group
 * on demand.
 */
#include "ui/popups/PopupBackground.h"

#include "platform/reflect/FieldVisitor.h"
#include "platform/reflect/Operations.h"
#include "platform/reflect/TypeRegistry.h"

namespace ui {

void PopupBackground::CallbackEvents::VisitFields(platform::FieldVisitor& v) {
    v.Field("OnOpen", OnOpen);
    v.Field("OnClose", OnClose);
}

platform::CanvasGroup* PopupBackground::CanvasGroup() {
    // Only a found group is kept. While the node has none, each call searches again, so one added
    // later is still picked up.
    if (!_canvasGroup) _canvasGroup = GetComponent<platform::CanvasGroup>();
    return _canvasGroup.Get();
}

void PopupBackground::VisitFields(platform::FieldVisitor& v) {
    v.Field("Button", Button);
    v.Field("Callbacks", Callbacks);
}

}  // namespace ui

SQUAD_REGISTER_COMPONENT(ui::PopupBackground);
SQUAD_REGISTER_OPERATION(ui::PopupBackground, "OnOpen", &ui::PopupBackground::OnOpen);
SQUAD_REGISTER_OPERATION(ui::PopupBackground, "OnClose", &ui::PopupBackground::OnClose);

#pragma once
// The dim layer under a popup: a full-screen button (a click closes the popup unless the screen
// was told to skip it) and open and close events wired in content. Its content wiring must
// remove it on OnClose (the background template wires its own node's "Destroy").
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/reflect/CallbackList.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Selectable.h"

namespace ui {

class PopupBackground : public platform::Component {
public:
    struct CallbackEvents {
        platform::CallbackList OnOpen;
        platform::CallbackList OnClose;
        void VisitFields(platform::FieldVisitor& v);
    };

    platform::Ref<platform::Button> Button;
    CallbackEvents Callbacks;

    void OnOpen() { Callbacks.OnOpen.Invoke(); }
    void OnClose() { Callbacks.OnClose.Invoke(); }
    // The node's canvas group, looked up on first use (null when there is none).
    platform::CanvasGroup* CanvasGroup();

    void VisitFields(platform::FieldVisitor& v) override;

private:
    platform::Ref<platform::CanvasGroup> _canvasGroup;
};

}  // namespace ui

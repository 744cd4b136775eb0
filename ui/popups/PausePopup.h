#pragma once
// The pause popup: Resume publishes MainEnumEvent::Pause (the legacy flow flips its pause flag),
// Home publishes MainEnumEvent::Restart; both play "Click" and close. It plays "Click" when it
// first starts too.
#include "platform/core/Object.h"
#include "platform/ui/Graphic.h"
#include "ui/popups/Popup.h"

namespace ui {

class PausePopup : public Popup {
public:
    platform::Ref<platform::Text> _coinsCountText;  // kept for layouts; not written

    void Resume();
    void Home();
    void VisitFields(platform::FieldVisitor& v) override;

protected:
    void OnAwake() override {}
    void OnStart() override;
};

}  // namespace ui

/*
 * Publishes a restart and closes, either from the button or from a timed routine begun at first
 * start; both paths end in RestartLevel.
 */
#include "ui/popups/LosePopup.h"

#include "flow/events/MainEnumEvent.h"
#include "framework/events/EventManager.h"
#include "platform/reflect/FieldVisitor.h"
#include "platform/reflect/Operations.h"
#include "platform/reflect/TypeRegistry.h"

namespace ui {

void LosePopup::OnStart() {
    if (!_needExitTime) return;
    _exitRunning = true;
    exitCoroutine = StartRoutine([](LosePopup* self, float seconds) -> platform::Routine {
        co_await platform::Wait::SecondsRealtime(seconds);
        // Cleared before the call so that RestartLevel does not try to stop the very routine it is
        // running in. A button press finds the flag still set and stops the wait.
        self->_exitRunning = false;
        self->RestartLevel();
    }(this, _exitTime));
}

void LosePopup::RestartLevel() {
    if (_exitRunning) {
        StopRoutine(exitCoroutine);
        _exitRunning = false;
    }
    exitCoroutine = {};
    framework::EventManager::Invoke(flow::MainEnumEvent::Restart);
    Close();
}

void LosePopup::VisitFields(platform::FieldVisitor& v) {
    Popup::VisitFields(v);
    v.Field("_needExitTime", _needExitTime);
    v.Field("_exitTime", _exitTime);
}

}  // namespace ui

SQUAD_REGISTER_COMPONENT(ui::LosePopup);
SQUAD_REGISTER_OPERATION(ui::LosePopup, "RestartLevel", &ui::LosePopup::RestartLevel);

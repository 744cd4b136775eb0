#pragma once
// The popup shown when a level is lost. Its retry button calls RestartLevel. With `_needExitTime`
// the popup retries by itself `_exitTime` seconds of real time after it first starts (so the
// wait runs on under a pause); pressing the button first cancels that wait.
#include "platform/core/Routine.h"
#include "ui/popups/Popup.h"

namespace ui {

class LosePopup : public Popup {
public:
    bool _needExitTime = false;
    float _exitTime = 2;

    // Stops the automatic exit, publishes MainEnumEvent::Restart, then closes.
    void RestartLevel();
    void VisitFields(platform::FieldVisitor& v) override;

protected:
    void OnAwake() override {}
    void OnStart() override;

private:
    platform::RoutineHandle exitCoroutine;
    bool _exitRunning = false;
};

}  // namespace ui

#pragma once
// The HUD's buttons and the pause popup's settings button, wired in content to these operations:
//   "OpenPause"     plays "Click", stops game time and opens the PausePopup; game time runs again
//                   once that popup has closed
//   "OpenSettings"  opens the SettingsPopup (through GameScreen::Settings when a game screen is
//                   there, so it plays "Click" itself)
// A request while the screen already shows the popup is ignored.
#include "platform/core/Component.h"
#include "ui/popups/PausePopup.h"

namespace ui {

class HudButtons : public platform::Component {
public:
    void OpenPause();
    void OpenSettings();
    bool PauseOpen() const { return _pausing; }

    void Update() override;
    void OnDestroy() override;

private:
    platform::Ref<PausePopup> _pause;
    float _timeScaleBefore = 1;
    bool _pausing = false;  // game time stopped for the pause popup (held by _pause until it goes)
};

}  // namespace ui

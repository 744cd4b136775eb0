/*
 * Opens the pause and settings popups and holds game time at zero while the pause popup is open.
 * OpenPause saves the time scale and stops time; Update then polls the popup and puts the saved
 * scale back. OnDestroy does the same if the component goes first.
 */
#include "ui/hud/HudButtons.h"

#include "audio/SoundPlayer.h"
#include "platform/core/Time.h"
#include "platform/reflect/Operations.h"
#include "platform/reflect/TypeRegistry.h"
#include "ui/popups/GameScreen.h"
#include "ui/popups/SettingsPopup.h"
#include "ui/screens/BaseScreen.h"

namespace ui {

void HudButtons::OpenPause() {
    if (_pausing) return;
    BaseScreen* screen = BaseScreen::Instance();
    if (!screen) return;
    audio::SoundPlayer::PlaySoundFx("Click");
    PausePopup* popup = screen->OpenPopup<PausePopup>(nullptr, nullptr, false, false);
    // Time is stopped only once a popup exists, since its closing is what starts time again.
    if (!popup) return;
    _pause = popup;
    _pausing = true;
    // Must be read before the scale is zeroed: a game running at 0.5 returns to 0.5, not to 1.
    _timeScaleBefore = platform::Time::TimeScale();
    platform::Time::SetTimeScale(0);
}

void HudButtons::OpenSettings() {
    // The cast also gives null when there is no screen at all, which the second lookup then
    // handles.
    if (auto* game = dynamic_cast<GameScreen*>(BaseScreen::Instance())) {
        game->Settings();
        return;
    }
    if (BaseScreen* screen = BaseScreen::Instance()) {
        audio::SoundPlayer::PlaySoundFx("Click");
        screen->OpenPopup<SettingsPopup>(nullptr, nullptr, false, false);
    }
}

void HudButtons::Update() {
    if (!_pausing) return;
    PausePopup* popup = _pause.Get();
    // A popup that is gone without being closed counts as closed too, so time cannot stay stopped
    // behind it.
    if (popup && !popup->IsClosed()) return;
    _pause.Reset();
    _pausing = false;
    platform::Time::SetTimeScale(_timeScaleBefore);
}

void HudButtons::OnDestroy() {
    if (_pausing) platform::Time::SetTimeScale(_timeScaleBefore);
}

}  // namespace ui

SQUAD_REGISTER_COMPONENT(ui::HudButtons);
SQUAD_REGISTER_OPERATION(ui::HudButtons, "OpenPause", &ui::HudButtons::OpenPause);
SQUAD_REGISTER_OPERATION(ui::HudButtons, "OpenSettings", &ui::HudButtons::OpenSettings);

/*
 * Turns each of its two buttons into a flow event followed by a close. It leaves the time scale
 * alone: HudButtons restores that once it sees the popup closed.
 */
#include "ui/popups/PausePopup.h"

#include "audio/SoundPlayer.h"
#include "flow/events/MainEnumEvent.h"
#include "framework/events/EventManager.h"
#include "platform/reflect/FieldVisitor.h"
#include "platform/reflect/Operations.h"
#include "platform/reflect/TypeRegistry.h"

namespace ui {

void PausePopup::OnStart() { audio::SoundPlayer::PlaySoundFx("Click"); }

void PausePopup::Resume() {
    audio::SoundPlayer::PlaySoundFx("Click");
    framework::EventManager::Invoke(flow::MainEnumEvent::Pause);
    // IsClosed turns true within this call, so game time can run again while the popup is still
    // hiding.
    Close();
}

void PausePopup::Home() {
    audio::SoundPlayer::PlaySoundFx("Click");
    framework::EventManager::Invoke(flow::MainEnumEvent::Restart);
    Close();
}

void PausePopup::VisitFields(platform::FieldVisitor& v) {
    Popup::VisitFields(v);
    v.Field("_coinsCountText", _coinsCountText);
}

}  // namespace ui

SQUAD_REGISTER_COMPONENT(ui::PausePopup);
SQUAD_REGISTER_OPERATION(ui::PausePopup, "Resume", &ui::PausePopup::Resume);
SQUAD_REGISTER_OPERATION(ui::PausePopup, "Home", &ui::PausePopup::Home);

/*
 * Opens the terms, records acceptance or quits, each as an operation that content can wire to a
 * button; only acceptance closes the popup.
 */
#include "ui/popups/LicensePopup.h"

#include <cstdint>

#include "audio/SoundPlayer.h"
#include "persistence/SaveManager.h"
#include "platform/app/Application.h"
#include "platform/reflect/FieldVisitor.h"
#include "platform/reflect/Operations.h"
#include "platform/reflect/TypeRegistry.h"

namespace ui {

void LicensePopup::OpenURL() {
    audio::SoundPlayer::PlaySoundFx("Click");
    platform::Application::OpenURL(URL);
}

void LicensePopup::Accept() {
    audio::SoundPlayer::PlaySoundFx("Click");
    // Saved before Close, so listeners to the close already find the acceptance stored. The
    // explicit int32_t fixes the stored type as an integer.
    persistence::SaveManager::Save(LicenseAcceptKey, int32_t(1));
    Close();
}

void LicensePopup::Exit() { platform::Application::Quit(); }

void LicensePopup::VisitFields(platform::FieldVisitor& v) {
    Popup::VisitFields(v);
    v.Field("URL", URL);
}

}  // namespace ui

SQUAD_REGISTER_COMPONENT(ui::LicensePopup);
SQUAD_REGISTER_OPERATION(ui::LicensePopup, "OpenURL", &ui::LicensePopup::OpenURL);
SQUAD_REGISTER_OPERATION(ui::LicensePopup, "Accept", &ui::LicensePopup::Accept);
SQUAD_REGISTER_OPERATION(ui::LicensePopup, "Exit", &ui::LicensePopup::Exit);

/*
 * Maps one player setting to the place that stores it and ties it to a toggle. Start copies the
 * stored value into the toggle, and Apply copies the toggle back into the store. Both go through
 * the static IsOn and Set, which also work without any component.
 */
#include "ui/hud/SettingToggle.h"

#include "audio/SoundPlayer.h"
#include "platform/reflect/FieldVisitor.h"
#include "platform/reflect/Operations.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/store/PlayerStore.h"

namespace ui {

bool SettingToggle::IsOn(PlayerSetting setting) {
    switch (setting) {
        case PlayerSetting::Sound: return audio::SoundPlayer::SoundEnabled();
        case PlayerSetting::Music: return audio::SoundPlayer::MusicEnabled();
        // A missing key reads as 1, so vibration starts on; any stored value other than 1 counts
        // as off.
        case PlayerSetting::Vibration: return platform::PlayerStore::Instance().GetInt(VibrationKey, 1) == 1;
    }
    // Reached only for a value outside the enum, which reads as on; Set ignores such a value.
    return true;
}

void SettingToggle::Set(PlayerSetting setting, bool on) {
    switch (setting) {
        case PlayerSetting::Sound:
            audio::SoundPlayer::SetSoundEnabled(on);
            audio::SoundPlayer::InvokeEvents();
            break;
        case PlayerSetting::Music: audio::SoundPlayer::SetMusicEnabled(on); break;
        case PlayerSetting::Vibration: platform::PlayerStore::Instance().SetInt(VibrationKey, on ? 1 : 0); break;
    }
}

void SettingToggle::Start() {
    if (platform::Toggle* toggle = _toggle.Get()) toggle->SetIsOn(IsOn(_setting), false);
}

// Takes no argument and reads the toggle's state when called, so it has to run after the toggle
// has changed.
void SettingToggle::Apply() {
    if (platform::Toggle* toggle = _toggle.Get()) Set(_setting, toggle->isOn);
}

void SettingToggle::VisitFields(platform::FieldVisitor& v) {
    v.Field("_toggle", _toggle);
    v.Field("_setting", _setting);
}

}  // namespace ui

// These names identify the values by text. A new setting needs an entry here as well as a case in
// both IsOn and Set.
SQUAD_REGISTER_ENUM(ui::PlayerSetting, {ui::PlayerSetting::Sound, "Sound"}, {ui::PlayerSetting::Music, "Music"},
                    {ui::PlayerSetting::Vibration, "Vibration"});
SQUAD_REGISTER_COMPONENT(ui::SettingToggle);
SQUAD_REGISTER_OPERATION(ui::SettingToggle, "Apply", &ui::SettingToggle::Apply);

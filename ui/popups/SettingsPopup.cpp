/*
 * Keeps two toggles and two saved integers in step, in both directions. UpdateSound and
 * UpdateMusic carry the saved value to the toggle through FollowKey; SetSound and SetMusic carry
 * the toggle's state back to the key through SaveToggle. The loading direction must stay silent,
 * or it would set off the saving one.
 */
#include "ui/popups/SettingsPopup.h"

#include <cstdint>

#include "audio/SoundPlayer.h"
#include "persistence/SaveManager.h"
#include "platform/app/Application.h"
#include "platform/core/Log.h"
#include "platform/core/SceneNode.h"
#include "platform/reflect/FieldVisitor.h"
#include "platform/reflect/Operations.h"
#include "platform/reflect/TypeRegistry.h"

namespace ui {

namespace {

// A key never saved reads as 1, so the toggle starts on. The test is for exactly 1: a stored 0, or
// a stray 2, shows the toggle off.
void FollowKey(platform::Toggle* toggle, const char* key) {
    if (!toggle) return;
    // The false keeps the change event from being raised. Otherwise loading a state would run
    // SetSound or SetMusic, playing a click and writing the key again.
    toggle->SetIsOn(persistence::SaveManager::Load(key, int32_t(1)) == 1, false);
}

// The click comes before the null test, so it is heard even when no toggle is set. The state is
// read from the toggle itself, so the toggle must already hold its new value when its change event
// arrives.
void SaveToggle(platform::Toggle* toggle, const char* key) {
    audio::SoundPlayer::PlaySoundFx("Click");
    if (!toggle) return;
    persistence::SaveManager::Save(key, int32_t(toggle->isOn ? 1 : 0));
}

}  // namespace

void SettingsPopup::OnStart() {
    UpdateSound();
    UpdateMusic();
}

void SettingsPopup::UpdateSound() { FollowKey(_soundToggle.Get(), SoundStateKey); }
void SettingsPopup::UpdateMusic() { FollowKey(_musicToggle.Get(), MusicStateKey); }

void SettingsPopup::SetSound(bool) { SaveToggle(_soundToggle.Get(), SoundStateKey); }
void SettingsPopup::SetMusic(bool) { SaveToggle(_musicToggle.Get(), MusicStateKey); }

void SettingsPopup::UpdateVersions() {
    // The two texts are handled independently: a missing one is logged and the other is still
    // updated.
    if (platform::Text* build = _buildVersionText.Get())
        build->text = std::string(BuildVersionPrefix) + std::string(platform::Application::Version());
    else
        platform::Log::Error("SettingsPopup: _buildVersionText is not set", this);
    if (platform::Text* bundle = _bundleVersionText.Get())
        bundle->Node().SetActive(false);
    else
        platform::Log::Error("SettingsPopup: _bundleVersionText is not set", this);
}

void SettingsPopup::VisitFields(platform::FieldVisitor& v) {
    Popup::VisitFields(v);
    v.Field("_soundToggle", _soundToggle);
    v.Field("_musicToggle", _musicToggle);
    v.Field("_scoreText", _scoreText);
    v.Field("_buildVersionText", _buildVersionText);
    v.Field("_bundleVersionText", _bundleVersionText);
}

}  // namespace ui

SQUAD_REGISTER_COMPONENT(ui::SettingsPopup);
SQUAD_REGISTER_OPERATION(ui::SettingsPopup, "SetSound", &ui::SettingsPopup::SetSound);
SQUAD_REGISTER_OPERATION(ui::SettingsPopup, "SetMusic", &ui::SettingsPopup::SetMusic);
SQUAD_REGISTER_OPERATION(ui::SettingsPopup, "UpdateScore", &ui::SettingsPopup::UpdateScore);
SQUAD_REGISTER_OPERATION(ui::SettingsPopup, "UpdateSound", &ui::SettingsPopup::UpdateSound);
SQUAD_REGISTER_OPERATION(ui::SettingsPopup, "UpdateMusic", &ui::SettingsPopup::UpdateMusic);
SQUAD_REGISTER_OPERATION(ui::SettingsPopup, "UpdateVersions", &ui::SettingsPopup::UpdateVersions);

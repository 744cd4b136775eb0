#pragma once
// The settings popup: sound and music toggles whose states are kept through the save facade,
// and the build version.
//   "SoundState"  integer, default 1: 1 = the sound toggle is on, 0 = off
//   "MusicState"  integer, default 1: the same for the music toggle
// These keys only remember the toggles; the sound facade keeps its own settings under its keys.
//
// Created: the build-version text shows "Build version: " + the application version, the
// bundle-version text's node is hidden. First start: both toggles follow their keys (without
// raising their change events). A toggle change (SetSound / SetMusic, wired to the toggles)
// plays "Click" and saves the toggle's current state; the argument is not consulted.
// An unset toggle is skipped.
#include <string>

#include "platform/core/Object.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"
#include "ui/popups/Popup.h"

namespace ui {

class SettingsPopup : public Popup {
public:
    static constexpr const char* BuildVersionPrefix = "Build version: ";
    static constexpr const char* BundleVersionPrefix = "Bundle version: ";
    static constexpr const char* SoundStateKey = "SoundState";
    static constexpr const char* MusicStateKey = "MusicState";

    platform::Ref<platform::Toggle> _soundToggle;
    platform::Ref<platform::Toggle> _musicToggle;
    platform::Ref<platform::Text> _scoreText;
    platform::Ref<platform::Text> _buildVersionText;
    platform::Ref<platform::Text> _bundleVersionText;

    void SetSound(bool value);
    void SetMusic(bool value);
    // No visible effect.
    void UpdateScore() {}
    void UpdateSound();
    void UpdateMusic();
    void UpdateVersions();
    void VisitFields(platform::FieldVisitor& v) override;

protected:
    void OnAwake() override { UpdateVersions(); }
    void OnStart() override;
};

}  // namespace ui

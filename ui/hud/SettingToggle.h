#pragma once
// A settings toggle that takes effect: it shows the player's current setting when first started
// and, wired to its toggle's value change ("Apply"), switches it:
//   Sound      the sound facade's "Sound_Enabled" (effects follow at once)
//   Music      the sound facade's "Music_Enabled" (the background music mutes or plays on)
//   Vibration  "Vibration_Enabled" in the player store (1 on, 0 off; default on)
// The settings popup's own toggle handlers keep recording their states beside it.
#include "platform/core/Component.h"
#include "platform/ui/Selectable.h"

namespace ui {

enum class PlayerSetting { Sound, Music, Vibration };

class SettingToggle : public platform::Component {
public:
    static constexpr const char* VibrationKey = "Vibration_Enabled";

    platform::Ref<platform::Toggle> _toggle;
    PlayerSetting _setting = PlayerSetting::Sound;

    static bool IsOn(PlayerSetting setting);
    static void Set(PlayerSetting setting, bool on);

    void Apply();
    void Start() override;
    void VisitFields(platform::FieldVisitor& v) override;
};

}  // namespace ui

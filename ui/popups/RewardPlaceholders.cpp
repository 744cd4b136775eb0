// The reward placeholder popups (bonus level, chest): advertisement hooks that only log.
#include "platform/core/Log.h"
#include "platform/reflect/FieldVisitor.h"
#include "platform/reflect/Operations.h"
#include "platform/reflect/TypeRegistry.h"
#include "ui/popups/BonusLevelPopup.h"
#include "ui/popups/ChestPopup.h"

namespace ui {

// Logs and closes; nothing here changes the level. Unlike NoThanks, this path does not itself call
// _endClickAction.
void BonusLevelPopup::SetSpecialLevel() {
    platform::Log::Info("This ADS Invoke", this);
    Close();
}

void BonusLevelPopup::NoThanks() {
    // The action may be unset, so it is tested first, and it runs before Close, while the popup
    // has not yet been told to close.
    if (_endClickAction) _endClickAction();
    Close();
}

void ChestPopup::ADSAddKey() { platform::Log::Info("Invoke ADS", this); }

// The base class's fields are visited first, then this popup's own. Each string is the name the
// visitor gets for the field, so renaming a member leaves the name intact as long as the string
// stays.
void ChestPopup::VisitFields(platform::FieldVisitor& v) {
    Popup::VisitFields(v);
    v.Field("_keyCountText", _keyCountText);
    v.Field("_coinsCountText", _coinsCountText);
    v.Field("_addKeysCountText", _addKeysCountText);
    v.Field("_nextButton", _nextButton);
    v.Field("_adsButton", _adsButton);
    v.Field("startKeysCount", startKeysCount);
}

}  // namespace ui

SQUAD_REGISTER_COMPONENT(ui::BonusLevelPopup);
SQUAD_REGISTER_OPERATION(ui::BonusLevelPopup, "SetSpecialLevel", &ui::BonusLevelPopup::SetSpecialLevel);
SQUAD_REGISTER_OPERATION(ui::BonusLevelPopup, "NoThanks", &ui::BonusLevelPopup::NoThanks);
SQUAD_REGISTER_COMPONENT(ui::ChestPopup);
SQUAD_REGISTER_OPERATION(ui::ChestPopup, "HandleChest", &ui::ChestPopup::HandleChest);
// The operation is registered under exactly this spelling, capital O included; whatever names it
// must match.
SQUAD_REGISTER_OPERATION(ui::ChestPopup, "UpdateCOunter", &ui::ChestPopup::UpdateCOunter);
SQUAD_REGISTER_OPERATION(ui::ChestPopup, "ADSAddKey", &ui::ChestPopup::ADSAddKey);

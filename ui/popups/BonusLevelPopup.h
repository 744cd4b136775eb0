#pragma once
// A placeholder for a rewarded-advertisement offer of a bonus level: it shows no advertisement.
// SetSpecialLevel logs "This ADS Invoke" and closes; NoThanks calls the stored end action (if
// any), then closes.
#include <functional>

#include "ui/popups/Popup.h"

namespace ui {

class BonusLevelPopup : public Popup {
public:
    void Initialize(std::function<void()> endAction) { _endClickAction = std::move(endAction); }
    void SetSpecialLevel();
    void NoThanks();

protected:
    void OnAwake() override {}
    void OnStart() override {}

private:
    std::function<void()> _endClickAction;
};

}  // namespace ui

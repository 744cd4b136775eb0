#pragma once
// The popup shown when a level is lost. Its retry button comes with the standard popups; for now
// it only shows and closes like any popup.
#include "ui/popups/Popup.h"

namespace ui {

class LosePopup : public Popup {
protected:
    void OnAwake() override {}
    void OnStart() override {}
};

}  // namespace ui

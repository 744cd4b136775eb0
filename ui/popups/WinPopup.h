#pragma once
// The popup shown when a level is won. Its buttons and rewards come with the standard popups;
// for now it only shows and closes like any popup.
#include "ui/popups/Popup.h"

namespace ui {

class WinPopup : public Popup {
protected:
    void OnAwake() override {}
    void OnStart() override {}
};

}  // namespace ui

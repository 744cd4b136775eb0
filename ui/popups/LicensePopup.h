#pragma once
// The terms-of-use popup. OpenURL plays "Click" and opens `URL` in the system's browser (http
// and https addresses only); Accept plays "Click", saves "LicenseAccept" = 1 (integer, through
// the save facade; default 0) and closes; Exit quits the application at once, saving nothing.
// The popup-flow graph shows the popup until "LicenseAccept" is 1.
#include <string>

#include "ui/popups/Popup.h"

namespace ui {

class LicensePopup : public Popup {
public:
    static constexpr const char* LicenseAcceptKey = "LicenseAccept";

    std::string URL;

    void OpenURL();
    void Accept();
    void Exit();
    void VisitFields(platform::FieldVisitor& v) override;

protected:
    void OnAwake() override {}
    void OnStart() override {}
};

}  // namespace ui

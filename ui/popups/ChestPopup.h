#pragma once
// A placeholder for a chest opened with keys or an advertisement: nothing is granted.
// ADSAddKey logs "Invoke ADS"; the other operations do nothing.
#include "platform/core/Object.h"
#include "platform/core/SceneNode.h"
#include "platform/ui/Graphic.h"
#include "ui/popups/Popup.h"

namespace ui {

class ChestPopup : public Popup {
public:
    platform::Ref<platform::Text> _keyCountText;
    platform::Ref<platform::Text> _coinsCountText;
    platform::Ref<platform::Text> _addKeysCountText;
    platform::Ref<platform::SceneNode> _nextButton;
    platform::Ref<platform::SceneNode> _adsButton;
    double startKeysCount = 0;

    void HandleChest() {}
    void UpdateCOunter() {}
    void ADSAddKey();
    void VisitFields(platform::FieldVisitor& v) override;

protected:
    void OnAwake() override {}
    void OnStart() override {}
};

}  // namespace ui

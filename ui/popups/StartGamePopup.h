#pragma once
// The start popup: the game screen opens it on PopupsEnum::OpenStartGame with the background
// click enabled and a close-by-default callback that publishes GameStatesEM::StartGame, so the
// first tap on the background starts the game. IsOpen is always false: the popup-flow graph
// never opens it by itself.
#include "ui/popups/Popup.h"

namespace ui {

class StartGamePopup : public PopupWithCondition {
public:
    // The start popup created last (null when it is gone).
    static StartGamePopup* Instance();

    bool IsOpen() const override { return false; }
    void OnDestroy() override;

protected:
    void OnAwake() override;
    void OnStart() override {}
};

}  // namespace ui

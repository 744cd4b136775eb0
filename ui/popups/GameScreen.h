#pragma once
// The game's screen: turns the flow's popup requests (PopupsEnum, through EventManager) into
// popups, and opens the settings popup from its settings button.
//   OpenStartGame              → "StartGamePopup"; closing it by default (the background tap)
//                                publishes GameStatesEM::StartGame
//   OpenLosePopup              → "LosePopup", background click off
//   OpenWinPopup + CurrencyReward payload (EventManager::Invoke<meta::CurrencyReward>)
//                              → "WinPopup", background click off, Initialize(reward) when opened
//   OpenWinPopup without payload → "WinPopup" the same, without Initialize
// The subscriptions live from creation to destruction.
#include "framework/events/EventDisposal.h"
#include "meta/products/Rewards.h"
#include "ui/screens/BaseScreen.h"

namespace ui {

class WinPopup;
class LosePopup;
class StartGamePopup;
class SettingsPopup;

class GameScreen : public BaseScreen {
public:
    // Plays "Click" and opens the settings popup (background click on).
    void Settings();
    StartGamePopup* OpenStartGame();
    LosePopup* OpenLosePopup();
    WinPopup* OpenWinPopup(const meta::CurrencyReward& reward);
    WinPopup* OpenWinPopup();

    void Awake() override;
    void OnDestroy() override;

private:
    framework::EventDisposal _disposable;
};

}  // namespace ui

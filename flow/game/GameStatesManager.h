#pragma once
// The context flow's reaction to the flow commands (MainEnumEvent):
//   NextLevel  advance and save the level index, then publish Restart
//   Restart    load the level at the level manager's index
//   Win        publish GameStatesEM.OnWin; after PopupsConfig.AfterWin seconds of game time log
//              "LevelWinPopup", play "Win" and publish PopupsEnum.OpenWinPopup with the earned
//              counter's reward (argument-less when the context has no counter)
//   Fail       publish GameStatesEM.OnFail; after AfterLose seconds play "Lose" and publish
//              PopupsEnum.OpenLosePopup
// No started/ended state: every Win and Fail is handled. Subscriptions are made by Init and
// released when the component is destroyed; pending popup requests die with its node.
#include "flow/levels/LevelManagerBase.h"
#include "framework/events/EventDisposal.h"
#include "framework/routines/ExtendedComponent.h"

namespace meta {
class InGameEarnedCurrency;
}

namespace flow {

class GameStatesManager : public framework::ExtendedComponent<> {
public:
    // Stores both (the counter may be null) and subscribes the handlers.
    void Init(LevelManagerBase* levelManager, meta::InGameEarnedCurrency* earned);

    void NextLevel();
    void Restart();
    void LevelWin();
    void LevelWinPopup();
    void LevelFail();
    void LevelFailPopup();

    void OnDestroy() override;

private:
    platform::Ref<LevelManagerBase> _levelManager;
    platform::Ref<meta::InGameEarnedCurrency> _earned;
    framework::EventDisposal _disposal;
};

}  // namespace flow

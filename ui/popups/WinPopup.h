#pragma once
// The popup shown when a level is won. The game screen opens it on PopupsEnum::OpenWinPopup and
// calls Initialize with the level's reward: the coin text shows the reward's count and, with
// `_needExitTime`, the popup goes on to the next level by itself `_exitTime` seconds of real
// time later (so the wait runs on under a pause). Opened without Initialize (as the level object
// does) it shows no count and waits for its button.
//
// NextLevel (the next button): cancels the automatic exit, adds 1 to the shown level number
// (GlobalParameters::DoubleLevelNumber), closes, then publishes MainEnumEvent::NextLevel; the
// number and what the handlers save are committed together (persistence::SaveScope).
// RestartLevel: publishes MainEnumEvent::Restart, then closes (the automatic exit is not
// cancelled: the popup's close ends it).
#include "meta/products/Rewards.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "platform/ui/Graphic.h"
#include "ui/popups/Popup.h"

namespace ui {

class WinPopup : public Popup {
public:
    bool _needExitTime = false;
    float _exitTime = 2;
    platform::Ref<platform::Text> _cointsCount;  // optional

    void Initialize(meta::CurrencyReward reward);
    void RestartLevel();
    void NextLevel();
    const meta::CurrencyReward& Reward() const { return _reward; }
    void VisitFields(platform::FieldVisitor& v) override;

protected:
    void OnAwake() override {}
    void OnStart() override {}

private:
    meta::CurrencyReward _reward;
    platform::RoutineHandle _exitCoroutine;
    bool _exitRunning = false;
};

}  // namespace ui

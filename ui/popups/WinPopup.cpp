/*
 * Shows the coins won and moves on to the next level, by button or by timer. Both ways end in
 * NextLevel, and _exitRunning tells it whether a pending timer still has to be stopped.
 */
#include "ui/popups/WinPopup.h"

#include <string>

#include "flow/events/MainEnumEvent.h"
#include "flow/stats/GlobalParameters.h"
#include "framework/events/EventManager.h"
#include "persistence/SaveScope.h"
#include "platform/reflect/FieldVisitor.h"
#include "platform/reflect/Operations.h"
#include "platform/reflect/TypeRegistry.h"

namespace ui {

void WinPopup::Initialize(meta::CurrencyReward reward) {
    _reward = std::move(reward);
    if (platform::Text* coins = _cointsCount.Get()) coins->text = std::to_string(_reward.Count);
    // Tested after the text is set, so the count shows with or without the timer.
    if (!_needExitTime) return;
    _exitRunning = true;
    // The popup and the delay are passed as parameters, not captured: the lambda object is gone
    // once this statement ends, while a coroutine's parameters are copied into its frame and
    // survive the wait.
    _exitCoroutine = StartRoutine([](WinPopup* self, float seconds) -> platform::Routine {
        co_await platform::Wait::SecondsRealtime(seconds);
        // Cleared before the call so that NextLevel does not stop the routine it is running in.
        self->_exitRunning = false;
        self->NextLevel();
    }(this, _exitTime));
}

void WinPopup::NextLevel() {
    if (_exitRunning) {
        StopRoutine(_exitCoroutine);
        _exitRunning = false;
    }
    _exitCoroutine = {};
    // The shown level number and the level index the NextLevel handlers advance belong together.
    persistence::SaveScope levelEnd;
    flow::GlobalParameters::DoubleLevelNumber(flow::GlobalParameters::DoubleLevelNumber() + 1);
    // Closes before publishing, so handlers of NextLevel find this popup already told to close;
    // RestartLevel does it the other way round.
    Close();
    framework::EventManager::Invoke(flow::MainEnumEvent::NextLevel);
}

void WinPopup::RestartLevel() {
    framework::EventManager::Invoke(flow::MainEnumEvent::Restart);
    Close();
}

void WinPopup::VisitFields(platform::FieldVisitor& v) {
    Popup::VisitFields(v);
    v.Field("_needExitTime", _needExitTime);
    v.Field("_exitTime", _exitTime);
    v.Field("_cointsCount", _cointsCount);
    v.Field("_reward", _reward);
}

}  // namespace ui

SQUAD_REGISTER_COMPONENT(ui::WinPopup);
SQUAD_REGISTER_OPERATION(ui::WinPopup, "NextLevel", &ui::WinPopup::NextLevel);
SQUAD_REGISTER_OPERATION(ui::WinPopup, "RestartLevel", &ui::WinPopup::RestartLevel);

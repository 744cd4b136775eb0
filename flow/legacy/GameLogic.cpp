/*
 * Drives the legacy flow through events. GameLogic subscribes in Awake and publishes Restart in
 * Start; the Restart handler prepares the level and asks for the start popup. IsStarted becomes
 * true only when StartGame arrives, and LevelWin and LevelFail do nothing without it. Both publish
 * EndGame, which clears it, so a second result in the same game is ignored. PlayerLogic answers
 * the player events raised during preparation.
 */
#include "flow/legacy/GameLogic.h"

#include "flow/events/FlowEvents.h"
#include "flow/game/FlowServices.h"
#include "flow/legacy/LegacyLevelManager.h"
#include "flow/levels/LevelDataBase.h"
#include "flow/stats/GlobalParameters.h"
#include "flow/stats/PlayerStats.h"
#include "framework/events/EventManager.h"
#include "persistence/SaveScope.h"
#include "platform/core/Log.h"
#include "platform/reflect/FieldVisitor.h"
#include "platform/reflect/TypeRegistry.h"

namespace flow {

using framework::Action;
using framework::EventManager;

void GameStateHandler::SetPause(bool) { IsPaused = !IsPaused; }

void GameStateHandler::Awake() {
    _dispose.Add(EventManager::Add(GameStatesEM::StartGame, Action<>(this, &GameStateHandler::OnGameStarted)));
    _dispose.Add(EventManager::Add(GameStatesEM::EndGame, Action<>(this, &GameStateHandler::OnGameEnded)));
}

void GameStateHandler::OnDestroy() { _dispose.Dispose(); }

void GameStateHandler::OnGameStarted() {
    // The flag changes before the signal, so subscribers to Started already see IsStarted as true;
    // OnGameEnded keeps the same order.
    IsStarted = true;
    Started.Invoke();
}

void GameStateHandler::OnGameEnded() {
    IsStarted = false;
    Ended.Invoke();
}

void GameLogic::Awake() {
    _instance = this;
    if (!_states) _states = GetComponentInChildren<GameStateHandler>(true);
    if (!_earned) _earned = GetComponentInChildren<meta::InGameEarnedCurrency>(true);
    _dispose.Add(EventManager::Add(MainEnumEvent::NextLevel, Action<>(this, &GameLogic::NextLevel)));
    _dispose.Add(EventManager::Add(MainEnumEvent::Restart, Action<>(this, &GameLogic::Restart)));
    _dispose.Add(EventManager::Add(MainEnumEvent::Win, Action<>(this, &GameLogic::LevelWin)));
    _dispose.Add(EventManager::Add(MainEnumEvent::Fail, Action<>(this, &GameLogic::LevelFail)));
    _dispose.Add(EventManager::Add(MainEnumEvent::Pause, Action<>(this, &GameLogic::SetPause)));
}

void GameLogic::Start() { EventManager::Invoke(MainEnumEvent::Restart); }

void GameLogic::OnDestroy() { _dispose.Dispose(); }

void GameLogic::Restart() {
    PrepareGame();
    // Must follow PrepareGame: the level manager's Restart in there sets the running level number,
    // under which the attempt count is kept.
    StartGame();
}

void GameLogic::PrepareGame() {
    // The prepare events carry the data of the previous generation (none on the first run).
    LevelDataBase* previous = LegacyLevelManager::CurrentLevelData();
    // Clear goes first so old content can go before anything is prepared. The level manager's
    // Restart goes last because it generates the new level and replaces the current level data.
    EventManager::Invoke(MainEnumEvent::Clear);
    EventManager::Invoke<LevelDataBase*>(MainEnumEvent::PrepareLevel, previous);
    EventManager::Invoke<LevelDataBase*>(MainEnumEvent::PreparePlayer, previous);
    EventManager::Invoke(MainEnumEvent::PrepareGame);
    LegacyLevelManager::Restart();
}

void GameLogic::StartGame() {
    {
        persistence::SaveScope levelStart;  // the two counters of a start are saved together
        // The form without an argument reads and the form with one stores: a stored count of 4
        // becomes 5.
        PlayerStats::PlaysCount(PlayerStats::PlaysCount() + 1);
        GlobalParameters::AttemptCount(GlobalParameters::AttemptCount() + 1);
    }
    CallStartGameEvents();
}

// Only asks for the popup; IsStarted is not touched here, so a Win or Fail before StartGame is
// dropped.
void GameLogic::CallStartGameEvents() { EventManager::Invoke(PopupsEnum::OpenStartGame); }

void GameLogic::NextLevel() {
    LegacyLevelManager::UnlockNextLevel();
    // Published after the unlock, so the Restart handler generates the newly opened level.
    EventManager::Invoke(MainEnumEvent::Restart);
}

void GameLogic::SetPause() {
    if (GameStateHandler* states = States()) states->IsPaused = !states->IsPaused;
}

void GameLogic::LevelWin() {
    if (!States() || !States()->IsStarted) return;
    // Counted only past the check above, so a repeated Win, or one after a Fail, does not raise
    // the total.
    PlayerStats::WinsCount(PlayerStats::WinsCount() + 1);
    // EndGame precedes OnWin, so the game is already marked as ended when listeners of OnWin run.
    EventManager::Invoke(GameStatesEM::EndGame);
    EventManager::Invoke(GameStatesEM::OnWin);
    InvokeAtTime(services::AfterWinDelay(), [this] { LevelWinPopup(); });
}

void GameLogic::LevelWinPopup() {
    services::PlaySoundFx("Win");
    services::RequestWinPopup(_earned.Get());
}

void GameLogic::LevelFail() {
    if (!States() || !States()->IsStarted) return;
    EventManager::Invoke(GameStatesEM::EndGame);
    EventManager::Invoke(GameStatesEM::OnFail);
    InvokeAtTime(services::AfterLoseDelay(), [this] { LevelFailPopup(); });
}

void GameLogic::LevelFailPopup() {
    services::PlaySoundFx("Lose");
    EventManager::Invoke(PopupsEnum::OpenLosePopup);
}

void GameLogic::VisitFields(platform::FieldVisitor& v) {
    v.Field("States", _states);
    v.Field("_earned", _earned);
}

void PlayerLogic::Awake() {
    // The payload is not read, but the listener is typed to match what PrepareGame publishes.
    // Going through GeneratePlayer means that raising that event alone also leads to SetPlayer.
    _disposal.Add(EventManager::Add<LevelDataBase*>(
        MainEnumEvent::PreparePlayer, Action<LevelDataBase* const&>([](LevelDataBase* const&) {
            EventManager::Invoke(MainEnumEvent::GeneratePlayer);
        })));
    _disposal.Add(EventManager::Add(MainEnumEvent::GeneratePlayer, Action<>([] {
        // The player is looked up when the event arrives, not at subscription, so one created
        // after this Awake is still found.
        EventManager::Invoke<SinglePlayer*>(GenerateEnumEM::SetPlayer, SinglePlayer::Instance());
    })));
    _disposal.Add(EventManager::Add(GameStatesEM::OnFail, Action<>([] {})));
}

void PlayerLogic::OnDestroy() { _disposal.Dispose(); }

SQUAD_REGISTER_COMPONENT(GameStateHandler);
SQUAD_REGISTER_COMPONENT(GameLogic);
SQUAD_REGISTER_COMPONENT(PlayerLogic);

}  // namespace flow

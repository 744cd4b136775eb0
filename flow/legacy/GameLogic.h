#pragma once
// The legacy flow: one GameLogic with a child GameStateHandler, over the static
// LegacyLevelManager. It starts itself when first started (publishes MainEnumEvent.Restart).
//   Restart    PrepareGame (Clear, PrepareLevel, PreparePlayer, PrepareGame, then the legacy
//              manager's Restart), then StartGame: PlaysCount + 1, AttemptCount + 1, publish
//              PopupsEnum.OpenStartGame. The game starts when GameStatesEM.StartGame arrives.
//   NextLevel  LegacyLevelManager::UnlockNextLevel, then publish Restart
//   Win        only while started: WinsCount + 1, publish EndGame then OnWin; after
//              PopupsConfig.AfterWin seconds play "Win" and publish OpenWinPopup
//   Fail       only while started: publish EndGame then OnFail; after AfterLose seconds play
//              "Lose" and publish OpenLosePopup
//   Pause      toggles States.IsPaused
// A scene carries either this flow or the context flow, never both.
#include "framework/events/Signal.h"
#include "framework/events/EventDisposal.h"
#include "framework/routines/ExtendedComponent.h"
#include "gameplay/session/SinglePlayer.h"
#include "meta/currency/InGameEarnedCurrency.h"

namespace flow {

// Tracks whether a legacy game is running (between GameStatesEM.StartGame and EndGame).
class GameStateHandler : public platform::Component {
public:
    bool IsStarted = false;
    bool IsPaused = false;
    framework::Signal<> Started;
    framework::Signal<> Ended;

    // Toggles IsPaused; the argument is not read.
    void SetPause(bool isActive);

    void Awake() override;
    void OnDestroy() override;

private:
    void OnGameStarted();
    void OnGameEnded();
    framework::EventDisposal _dispose;
};

class GameLogic : public framework::ExtendedComponent<> {
public:
    static GameLogic* Instance() { return _instance.Get(); }
    GameStateHandler* States() const { return _states.Get(); }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void VisitFields(platform::FieldVisitor& v) override;

private:
    void StartGame();
    void CallStartGameEvents();
    void PrepareGame();
    void SetPause();
    void Restart();
    void NextLevel();
    void LevelWin();
    void LevelWinPopup();
    void LevelFail();
    void LevelFailPopup();

    static inline platform::Ref<GameLogic> _instance;
    platform::Ref<GameStateHandler> _states;  // a child's handler when not set in content
    platform::Ref<meta::InGameEarnedCurrency> _earned;  // likewise
    framework::EventDisposal _dispose;
};

// Answers the player preparation chain: PreparePlayer -> GeneratePlayer -> GenerateEnumEM.SetPlayer
// with SinglePlayer::Instance().
class PlayerLogic : public platform::Component {
public:
    void Awake() override;
    void OnDestroy() override;

private:
    framework::EventDisposal _disposal;
};

// The player's root marker, which level play reads too.
using SinglePlayer = gameplay::SinglePlayer;

}  // namespace flow

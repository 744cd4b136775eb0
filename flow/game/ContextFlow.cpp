/*
 * Runs the context flow from boot to the end of a level. ProjectEnterPoint initialises the boot
 * context and gives the overlay two loading operations; GameEnterPoint initialises the game
 * context and loads the first level. After that GameStatesManager reacts to MainEnumEvent, and
 * NextLevel goes through Restart, so both end in the same LoadLevel call. Both contexts publish
 * themselves before checking their references and their Init returns nothing, so the entry points
 * test the accessor they need for null.
 */
#include "flow/events/FlowEvents.h"
#include "flow/game/FlowServices.h"
#include "flow/game/GameContext.h"
#include "flow/game/GameEnterPoint.h"
#include "flow/game/GameStatesManager.h"
#include "flow/game/ProjectContext.h"
#include "flow/loading/LevelOperations.h"
#include "framework/events/EventManager.h"
#include "persistence/SaveScope.h"
#include "platform/core/Log.h"
#include "platform/reflect/FieldVisitor.h"
#include "platform/reflect/TypeRegistry.h"

namespace flow {

using framework::EventManager;

void ProjectContext::Init() {
    _instance = this;
    if (!_loadingScreen || !_splashScreen) {
        platform::Log::Error("ProjectContext: LoadingScreen or SplashScreen is not set", this);
        return;
    }
    _loadingScreen->Init();
    _splashScreen->Init();
}

void ProjectContext::VisitFields(platform::FieldVisitor& v) {
    v.Field("LoadingScreen", _loadingScreen);
    v.Field("SplashScreen", _splashScreen);
}

void ProjectEnterPoint::Start() {
    if (!_projectContext) {
        platform::Log::Error("ProjectEnterPoint: _projectContext is not set; start-up stops here", this);
        return;
    }
    _projectContext->Init();
    flow::LoadingScreen* loading = ProjectContext::Instance()->LoadingScreen();
    if (!loading) return;  // reported by Init
    // The UI scene is listed first so that its listeners can be in place before the game scene's
    // entry point loads a level.
    loading->Execute({std::make_shared<LoadingUiScene>(), std::make_shared<LoadingGameScene>()});
}

void ProjectEnterPoint::VisitFields(platform::FieldVisitor& v) { v.Field("_projectContext", _projectContext); }

void GameContext::Init() {
    _instance = this;
    if (!_levelManager || !_gameStatesManager) {
        platform::Log::Error("GameContext: LevelManager or GameStatesManager is not set", this);
        return;
    }
    // The level manager is initialised before the handlers are subscribed, so a command that
    // arrives straight after subscription finds it ready.
    _levelManager->Init();
    _gameStatesManager->Init(_levelManager.Get(), _earnedCurrency.Get());
}

void GameContext::VisitFields(platform::FieldVisitor& v) {
    v.Field("EarnedCurrency", _earnedCurrency);
    v.Field("GameStatesManager", _gameStatesManager);
    v.Field("LevelManager", _levelManager);
}

void GameEnterPoint::Init() {
    if (!_gameContext) {
        platform::Log::Error("GameEnterPoint: _gameContext is not set; no level is loaded", this);
        return;
    }
    _gameContext->Init();
    LevelManagerBase* manager = GameContext::Instance()->LevelManager();
    if (!manager) return;  // reported by GameContext::Init
    manager->LoadLevel(manager->LevelIndex());
}

void GameEnterPoint::VisitFields(platform::FieldVisitor& v) { v.Field("_gameContext", _gameContext); }

void GameStatesManager::Init(LevelManagerBase* levelManager, meta::InGameEarnedCurrency* earned) {
    _levelManager = levelManager;
    _earned = earned;
    _disposal.Add(EventManager::Add(MainEnumEvent::NextLevel, framework::Action<>(this, &GameStatesManager::NextLevel)));
    _disposal.Add(EventManager::Add(MainEnumEvent::Restart, framework::Action<>(this, &GameStatesManager::Restart)));
    _disposal.Add(EventManager::Add(MainEnumEvent::Win, framework::Action<>(this, &GameStatesManager::LevelWin)));
    _disposal.Add(EventManager::Add(MainEnumEvent::Fail, framework::Action<>(this, &GameStatesManager::LevelFail)));
}

void GameStatesManager::NextLevel() {
    if (!_levelManager) return;
    {
        // The braces end the scope before Restart is published, so saves made while the next level
        // loads are not part of this group.
        persistence::SaveScope levelChange;
        _levelManager->UnlockNextLevel();
    }
    // Published rather than called, so other listeners of Restart hear it too; this component's
    // own handler then loads the level at the new index.
    EventManager::Invoke(MainEnumEvent::Restart);
}

void GameStatesManager::Restart() {
    if (_levelManager) _levelManager->LoadLevel(_levelManager->LevelIndex());
}

void GameStatesManager::LevelWin() {
    EventManager::Invoke(GameStatesEM::OnWin);
    // OnWin has already gone out; only the popup waits. The delay is read at each win, 3 seconds
    // unless configured otherwise.
    InvokeAtTime(services::AfterWinDelay(), [this] { LevelWinPopup(); });
}

void GameStatesManager::LevelWinPopup() {
    platform::Log::Info("LevelWinPopup");
    services::PlaySoundFx("Win");
    // The reward is generated here, after the delay, from the counter as it then stands.
    services::RequestWinPopup(_earned.Get());
}

void GameStatesManager::LevelFail() {
    EventManager::Invoke(GameStatesEM::OnFail);
    InvokeAtTime(services::AfterLoseDelay(), [this] { LevelFailPopup(); });
}

void GameStatesManager::LevelFailPopup() {
    services::PlaySoundFx("Lose");
    EventManager::Invoke(PopupsEnum::OpenLosePopup);
}

// The four handlers point at this component, so they must be removed before it goes away.
void GameStatesManager::OnDestroy() { _disposal.Dispose(); }

SQUAD_REGISTER_COMPONENT(ProjectContext);
SQUAD_REGISTER_COMPONENT(ProjectEnterPoint);
SQUAD_REGISTER_COMPONENT(GameContext);
SQUAD_REGISTER_COMPONENT(GameEnterPoint);
SQUAD_REGISTER_COMPONENT(GameStatesManager);

}  // namespace flow

#include "gameplay/session/Level.h"

#include "flow/events/CameraEM.h"
#include "framework/events/EventManager.h"
#include "gameplay/feedback/HapticFeedback.h"
#include "gameplay/session/Game.h"
#include "gameplay/session/MainCamera.h"
#include "gameplay/session/PopupRequests.h"
#include "gameplay/session/World.h"
#include "gameplay/squad/Player.h"
#include "gameplay/squad/PlayerUnits.h"
#include "platform/core/Log.h"
#include "platform/core/Routine.h"
#include "platform/reflect/TypeRegistry.h"

namespace gameplay {

namespace {

// Runs on the level: a level destroyed before the delay has passed never asks for its popup.
platform::Routine OpenPopupAfter(float delay, LevelPopup popup) {
    co_await platform::Wait::Seconds(delay);  // at least one frame, also for 0
    PopupRequests::Open(popup);
}

}  // namespace

void Level::Init(const flow::LevelDataBase*) {
    Game* game = Game::Instance();
    gameplay::World* world = game ? game->World() : nullptr;
    if (!world) {
        platform::Log::Warning("Level: no Game with a World to make this level current", this);
        return;
    }
    world->SetCurrentLevel(this);
}

void Level::WinLevel(float delay) {
    if (_isWin) return;
    StartRoutine(OpenPopupAfter(delay, LevelPopup::Win));
    _isWin = true;
    // A won level stays won: the squad stops where it is and can no longer be hurt.
    if (gameplay::Player* player = _player.Get())
        if (PlayerUnits* units = player->Units()) units->HaltForWin();
}

void Level::LoseLevel(float delay) {
    if (_isLose) return;
    StartRoutine(OpenPopupAfter(delay, LevelPopup::Lose));
    _isLose = true;
    HapticFeedback::LevelLost();
    framework::EventManager::Invoke(flow::CameraEM::StartShake);
}

gameplay::Player* Level::Player() const { return _player.Get(); }
gameplay::MainCamera* Level::MainCamera() const { return _mainCamera.Get(); }
void Level::SetMainCamera(gameplay::MainCamera* camera) { _mainCamera = camera; }

void Level::VisitFields(platform::FieldVisitor& v) {
    v.Field("MainCamera", _mainCamera);
    v.Field("_player", _player);
}

SQUAD_REGISTER_COMPONENT(Level);

}  // namespace gameplay

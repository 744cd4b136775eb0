/*
 * Subscribes to popup requests in Awake and turns each into an OpenPopup call with the popup's
 * name, an optional setup function and an optional close action. All subscriptions are collected
 * in one disposal object, which OnDestroy empties. The Open methods can also be called directly
 * and return the popup.
 */
#include "ui/popups/GameScreen.h"

#include "audio/SoundPlayer.h"
#include "flow/events/GameStatesEM.h"
#include "flow/events/PopupsEnum.h"
#include "framework/events/EventManager.h"
#include "platform/reflect/Operations.h"
#include "platform/reflect/TypeRegistry.h"
#include "ui/popups/LosePopup.h"
#include "ui/popups/SettingsPopup.h"
#include "ui/popups/StartGamePopup.h"
#include "ui/popups/WinPopup.h"

namespace ui {

using framework::Action;
using framework::EventManager;
using flow::PopupsEnum;

void GameScreen::Awake() {
    BaseScreen::Awake();
    EventManager::Add(PopupsEnum::OpenStartGame, Action<>([this] { OpenStartGame(); })).AddTo(_disposable);
    EventManager::Add(PopupsEnum::OpenLosePopup, Action<>([this] { OpenLosePopup(); })).AddTo(_disposable);
    // The win request has two subscriptions, one with a reward and one without; only the first
    // leads to Initialize on the popup.
    EventManager::Add<meta::CurrencyReward>(
        PopupsEnum::OpenWinPopup,
        Action<const meta::CurrencyReward&>([this](const meta::CurrencyReward& reward) { OpenWinPopup(reward); }))
        .AddTo(_disposable);
    EventManager::Add(PopupsEnum::OpenWinPopup, Action<>([this] { OpenWinPopup(); })).AddTo(_disposable);
}

void GameScreen::OnDestroy() {
    // The handlers capture this screen's raw pointer, so they must be dropped before it is torn
    // down.
    _disposable.Dispose();
    BaseScreen::OnDestroy();
}

void GameScreen::Settings() {
    audio::SoundPlayer::PlaySoundFx("Click");
    OpenPopup<SettingsPopup>("SettingsPopup", nullptr, nullptr, false, false);
}

StartGamePopup* GameScreen::OpenStartGame() {
    return OpenPopup<StartGamePopup>(
        "StartGamePopup", [](StartGamePopup&) {},
        [] { EventManager::Invoke(flow::GameStatesEM::StartGame); }, false, false);
}

LosePopup* GameScreen::OpenLosePopup() { return OpenPopup<LosePopup>("LosePopup", nullptr, nullptr, true, false); }

WinPopup* GameScreen::OpenWinPopup(const meta::CurrencyReward& reward) {
    // The setup function holds its own copy, so it does not depend on how long the caller's reward
    // lives.
    meta::CurrencyReward copy = reward;
    return OpenPopup<WinPopup>(
        "WinPopup", [copy](WinPopup& popup) { popup.Initialize(copy); }, nullptr, true, false);
}

WinPopup* GameScreen::OpenWinPopup() { return OpenPopup<WinPopup>("WinPopup", nullptr, nullptr, true, false); }

}  // namespace ui

SQUAD_REGISTER_COMPONENT(ui::GameScreen);
SQUAD_REGISTER_OPERATION(ui::GameScreen, "Settings", &ui::GameScreen::Settings);

#include "flow/game/FlowServices.h"

#include <exception>
#include <memory>
#include <string>

#include "audio/SoundPlayer.h"
#include "flow/events/PopupsEnum.h"
#include "framework/events/EventManager.h"
#include "meta/currency/InGameEarnedCurrency.h"
#include "platform/core/Log.h"
#include "ui/popups/PopupsConfig.h"

namespace flow::services {

namespace {

// The popup configuration, or the defaults (logged) when it cannot be loaded: a missing delay
// setting must not stop the flow.
ui::PopupsConfig PopupDelays() {
    try {
        if (auto config = ui::PopupsConfig::Instance()) return *config;
    } catch (const std::exception& e) {
        platform::Log::Warning(std::string("Game flow: ") + e.what() + "; the popup delays stay at their defaults");
    }
    return ui::PopupsConfig();
}

}  // namespace

float AfterWinDelay() { return PopupDelays().AfterWin; }
float AfterLoseDelay() { return PopupDelays().AfterLose; }

void PlaySoundFx(const char* key) { audio::SoundPlayer::PlaySoundFx(key); }

void RequestWinPopup(meta::InGameEarnedCurrency* earned) {
    if (earned) framework::EventManager::Invoke<meta::CurrencyReward>(PopupsEnum::OpenWinPopup, earned->GenerateReward());
    else framework::EventManager::Invoke(PopupsEnum::OpenWinPopup);
}

}  // namespace flow::services

/*
 * Waits for the start event while enabled, then loads the game scene as a routine and mirrors its
 * progress on screen. The event reaches StartLoadingGameScene, which hands the configured scene
 * name to LoadData; that routine polls the request once a frame until it can be activated.
 */
#include "flow/loading/MainLoader.h"

#include <cmath>
#include <cstdio>

#include "flow/levels/LevelsConfig.h"
#include "framework/events/EventManager.h"
#include "platform/reflect/FieldVisitor.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/scene/SceneManager.h"

namespace flow {

void MainLoader::OnEnable() {
    _eventDisposal.Add(framework::EventManager::Add(StartLoadingEvent,
                                                    framework::Action<>(this, &MainLoader::StartLoadingGameScene)));
}

void MainLoader::OnDisable() { _eventDisposal.Dispose(); }

void MainLoader::StartLoadingGameScene() { StartRoutine(LoadData(LevelsConfig::Instance()->GameSceneName)); }

// The name is taken by value so that the routine keeps its own copy across the frames it waits.
platform::Routine MainLoader::LoadData(std::string sceneName) {
    auto request = platform::SceneManager::LoadSceneAsync(sceneName, platform::LoadSceneMode::Single);
    request->allowSceneActivation = false;
    while (true) {
        // The load waits at 0.9 for activation: that is as done as it gets before activating.
        if (request->IsDone() || request->Progress() >= 0.9f || request->Failed()) {
            // A failed request also leaves here, so the loop cannot spin forever on it.
            request->allowSceneActivation = true;
            co_return;
        }
        const float progress = request->Progress();
        if (auto* bar = fillBar.Get()) bar->SetFillAmount(progress);
        char text[32];
        // Rounds to a whole number: 0.456 becomes "46%".
        std::snprintf(text, sizeof text, "%.0f%%", static_cast<double>(progress) * 100.0);
        for (auto& percent : percents)
            if (auto* label = percent.Get()) label->text = text;
        co_await platform::Wait::NextFrame();
    }
}

void MainLoader::VisitFields(platform::FieldVisitor& v) {
    v.Field("fillBar", fillBar);
    v.Field("percents", percents);
}

SQUAD_REGISTER_COMPONENT(MainLoader);

}  // namespace flow

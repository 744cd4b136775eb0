#pragma once
// Replaces every loaded scene with the game scene when the string event "start loading game"
// arrives, showing the load's progress on a fill bar and in percentage texts ("42%").
#include <string>
#include <vector>

#include "framework/events/EventDisposal.h"
#include "platform/core/Component.h"
#include "platform/ui/Graphic.h"

namespace flow {

class MainLoader : public platform::Component {
public:
    static constexpr const char* StartLoadingEvent = "start loading game";

    static MainLoader* Instance() { return _instance.Get(); }

    // Starts LoadData(LevelsConfig.GameSceneName) on this component.
    void StartLoadingGameScene();
    // Loads the scene by name replacing all loaded scenes; every frame until done the fill bar
    // shows the progress and every text reads progress x 100 without decimals followed by "%".
    platform::Routine LoadData(std::string sceneName);
    void SetParameters() {}

    void Awake() override { _instance = this; }
    void OnEnable() override;
    void OnDisable() override;
    void VisitFields(platform::FieldVisitor& v) override;

private:
    static inline platform::Ref<MainLoader> _instance;
    platform::Ref<platform::Image> fillBar;
    std::vector<platform::Ref<platform::Text>> percents;
    framework::EventDisposal _eventDisposal;
};

}  // namespace flow

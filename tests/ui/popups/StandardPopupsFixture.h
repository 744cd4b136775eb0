#pragma once
// A screen over the game's own popup templates (content/Popups) and the save facade, in an engine
// whose store lies in a fresh folder, for the standard popup tests.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>

#include "framework/events/EventDisposal.h"
#include "framework/events/EventManager.h"
#include "helpers/TempFolder.h"
#include "helpers/TestEngine.h"
#include "persistence/RawStore.h"
#include "persistence/SaveManager.h"
#include "platform/app/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneNode.h"
#include "platform/core/Time.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "ui/screens/BaseScreen.h"

namespace popups_test {

// The game's popup list, whatever configuration asset other tests of the process loaded.
template <class Screen>
class OwnConfigScreen : public Screen {
public:
    mutable ui::PopupsConfig config;

protected:
    ui::PopupsConfig* Config() const override { return &config; }
};

template <class Screen = ui::BaseScreen>
class StandardPopupsFixture : public ::testing::Test {
protected:
    void SetUp() override {
        platform::SceneNode* canvas = platform::SceneNode::Create("Canvas");
        canvas->AddComponent<platform::Canvas>();
        auto* rect = canvas->AddComponent<platform::RectTransform>();
        screen = canvas->AddComponent<OwnConfigScreen<Screen>>();
        screen->popupsParentToScale = rect;
        screen->config.PopupsBackground.SetPath("Prefabs/PopupBackground");
        for (const char* name : {"WinPopup", "LosePopup", "StartGamePopup", "SettingsPopup", "LicensePopup",
                                 "PausePopup", "BonusLevelPopup", "ChestPopup"})
            screen->config.popups.emplace_back(std::string("Popups/") + name);
    }

    // Counts the publications of a flow event while the test runs.
    template <class E>
    int& Count(E member) {
        int& count = counters[framework::ToString(member)];
        framework::EventManager::Add(member, framework::Action<>([&count] { ++count; })).AddTo(disposal);
        return count;
    }
    void RunRealtime(float seconds, float dt = 0.1f) {
        for (float t = 0; t < seconds - 1e-4f; t += dt) engine.Step(dt);
    }
    int32_t StoredInt(const std::string& key, int32_t fallback = -1) {
        return persistence::SaveManager::Load(key, fallback);
    }

    squad_test::TempFolder storeFolder;
    platform::Engine engine{squad_test::TestEngineSettings(storeFolder.Path())};
    OwnConfigScreen<Screen>* screen = nullptr;
    std::map<std::string, int> counters;
    framework::EventDisposal disposal;
};

}  // namespace popups_test

#pragma once
// A headless gameplay scene with the test level placed, driven by scripted pointer and key input.
// Popup requests are recorded with the game time at which they were made.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "gameplay/session/Game.h"
#include "gameplay/session/Level.h"
#include "gameplay/session/PopupRequests.h"
#include "gameplay/session/World.h"
#include "gameplay/squad/Player.h"
#include "gameplay/squad/PlayerUnit.h"
#include "gameplay/squad/PlayerUnits.h"
#include "helpers/GameContent.h"
#include "helpers/Require.h"
#include "platform/content/Template.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/input/InputSystem.h"
#include "platform/input/ScriptedInputSource.h"
#include "platform/nav/NavigationWorld.h"
#include "platform/resources/Resources.h"
#include "platform/scene/SceneManager.h"

namespace gameplaytest {

struct PopupRecord {
    gameplay::LevelPopup popup;
    double time;
};

class LevelFixture : public ::testing::Test {
protected:
    static constexpr float kDt = 1.0f / 60.0f;

    void SetUp() override {
        platform::Resources::SetContentRoot(squad_test::GameContentDir());
        engine.AddSystem<platform::InputSystem>(std::make_unique<platform::ScriptedInputSource>());
        gameplay::PopupRequests::SetSink([this](gameplay::LevelPopup p) { popups.push_back({p, platform::Time::GameTime()}); });
        platform::SceneManager::LoadScene("LevelTest");
    }
    void TearDown() override { gameplay::PopupRequests::SetSink({}); }
    int CountChildrenNamed(const platform::SceneNode& node, const std::string& name) {
        int n = 0;
        for (size_t i = 0; i < node.ChildCount(); ++i) n += node.GetChild(i)->Name() == name ? 1 : 0;
        return n;
    }

    // Places a level template as the level manager does: copy, Init, then the navigation mesh.
    gameplay::Level* PlaceLevel(const std::string& path = "Levels/TestLevel") {
        auto source = platform::Resources::Load<platform::Template>(path);
        platform::SceneNode* root = platform::Instantiate(*squad_test::Require(source.get(), "level template " + path));
        auto* level = squad_test::Require(root->GetComponent<gameplay::Level>(), "Level on the root of " + path);
        level->Init(nullptr);
        engine.RequireSystem<platform::NavigationWorld>().Build();
        return level;
    }

    // Places a level written inline (a template in the content format; its template instances
    // come from the real content folder).
    gameplay::Level* PlaceLevelJson(const std::string& json) {
        inline_.push_back(platform::Template::FromJson(json, "inline level"));
        platform::SceneNode* root = platform::Instantiate(*inline_.back());
        auto* level = squad_test::Require(root->GetComponent<gameplay::Level>(), "Level on the root of the inline level");
        level->Init(nullptr);
        engine.RequireSystem<platform::NavigationWorld>().Build();
        return level;
    }

    void Input(const std::string& action) {
        // Actions given now happen in the next frame.
        engine.GetSystem<platform::InputSystem>()->SourceAs<platform::ScriptedInputSource>()->Append(
            std::to_string(platform::Time::FrameCount() + 1) + " " + action);
    }
    void Press() { Input("down 100 100"); }
    void Release() { Input("up"); }

    void Frames(int n) { engine.StepFrames(n, kDt); }
    void Seconds(float s) { Frames(static_cast<int>(s / kDt + 0.5f)); }

    gameplay::Level* Current() {
        gameplay::Game* game = squad_test::Require(gameplay::Game::Instance(), "Game instance");
        return squad_test::Require(squad_test::Require(game->World(), "game world")->CurrentLevel(), "current level");
    }
    gameplay::Player* CurrentPlayer() { return squad_test::Require(Current()->Player(), "player of the current level"); }
    gameplay::PlayerUnits& Units() { return *squad_test::Require(CurrentPlayer()->Units(), "units of the player"); }
    std::vector<gameplay::PlayerUnit*> LivingUnits() {
        std::vector<gameplay::PlayerUnit*> out;
        for (const auto& u : Units().UnitsList())
            if (u) out.push_back(u.Get());
        return out;
    }

    std::vector<std::shared_ptr<platform::Template>> inline_;
    platform::LogCapture log;  // follower and level messages stay off the console
    platform::Engine engine;
    std::vector<PopupRecord> popups;
};

}  // namespace gameplaytest

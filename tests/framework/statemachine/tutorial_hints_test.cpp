// The hint panels of the first tutorial level, authored in its content as a scene state machine:
// the first press, the first release and the squad nearing the finish move the sequence on by
// state name, and the panel's arrow buttons step it forwards and backwards.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/statemachine/StateMachineComponent.h"
#include "framework/triggers/Triggers.h"
#include "helpers/TestEngine.h"
#include "platform/content/Template.h"
#include "platform/core/SceneNode.h"
#include "platform/core/Time.h"
#include "platform/input/InputSystem.h"
#include "platform/input/ScriptedInputSource.h"
#include "platform/physics/Collider.h"
#include "platform/resources/Resources.h"
#include "platform/ui/Selectable.h"

namespace {

const std::vector<std::string> kHints = {"HoldToMove", "LetGoToStop", "ReachTheFinish"};

class TutorialHints : public ::testing::Test {
protected:
    void SetUp() override {
        engine.Get().AddSystem<platform::InputSystem>(std::make_unique<platform::ScriptedInputSource>());
        auto level = platform::Resources::Load<platform::Template>("Levels/Tutorial1");
        ASSERT_TRUE(level);
        root = platform::Instantiate(*level);
        hints = root->Find("HintCanvas/HintPanel/Hints");
        ASSERT_NE(hints, nullptr);
        machine = hints->GetComponent<framework::StateMachineComponent>();
        ASSERT_NE(machine, nullptr);
        Step();
    }
    // Runs one frame after queueing a pointer action ("down X Y", "up") for it, if any.
    void Step(const std::string& action = {}) {
        if (!action.empty())
            engine.Get().GetSystem<platform::InputSystem>()->SourceAs<platform::ScriptedInputSource>()->Append(
                std::to_string(platform::Time::FrameCount() + 1) + " " + action);
        engine.Get().StepFrames(1, 0.02f);
    }
    // The names of the hint panels on screen.
    std::vector<std::string> Shown() const {
        std::vector<std::string> shown;
        for (const std::string& name : kHints)
            if (hints->Find(name)->ActiveSelf()) shown.push_back(name);
        return shown;
    }
    void Click(const std::string& button) {
        platform::Button* b = root->Find("HintCanvas/HintPanel/" + button)->GetComponent<platform::Button>();
        ASSERT_NE(b, nullptr) << button;
        EXPECT_TRUE(b->Click()) << button;
    }
    using Names = std::vector<std::string>;

    squad_test::TestEngine engine;
    platform::SceneNode* root = nullptr;
    platform::SceneNode* hints = nullptr;
    framework::StateMachineComponent* machine = nullptr;
};

TEST_F(TutorialHints, TheFirstPressAndReleaseAdvanceTheHintsOnceAndNearingTheFinishHidesThem) {
    EXPECT_EQ(Shown(), Names{"HoldToMove"}) << "the level starts on its first hint alone";
    Step("down 540 960");
    EXPECT_EQ(Shown(), Names{"LetGoToStop"});
    Step();
    EXPECT_EQ(Shown(), Names{"LetGoToStop"}) << "holding on changes nothing";
    Step("up");
    EXPECT_EQ(Shown(), Names{"ReachTheFinish"});
    Step("down 540 960");
    Step("up");
    EXPECT_EQ(Shown(), Names{"ReachTheFinish"}) << "only the first press and release move the hints";

    platform::SceneNode* nearFinish = root->Find("HintEvents/NearFinish");
    auto* trigger = nearFinish->GetComponent<framework::ColliderTriggerEnterTrigger>();
    ASSERT_NE(trigger, nullptr);
    trigger->Process(*root->Find("Floor")->GetComponent<platform::Collider>());
    EXPECT_EQ(Shown(), Names{"ReachTheFinish"}) << "the floor is not a squad unit";
    trigger->Process(*root->Find("Units/Unit0")->GetComponentInChildren<platform::Collider>());
    EXPECT_EQ(machine->CurrentState(), nullptr);
    EXPECT_EQ(Shown(), Names{});
    EXPECT_FALSE(root->Find("HintCanvas/HintPanel")->ActiveSelf());
}

TEST_F(TutorialHints, TheArrowsStepThroughTheHintsAndStopAtBothEnds) {
    const std::vector<std::pair<std::string, std::string>> clicks = {
        {"Previous", "HoldToMove"},  {"Next", "LetGoToStop"},    {"Next", "ReachTheFinish"},
        {"Next", "ReachTheFinish"},  {"Previous", "LetGoToStop"}, {"Previous", "HoldToMove"},
        {"Previous", "HoldToMove"}};
    for (const auto& [button, expected] : clicks) {
        Click(button);
        EXPECT_EQ(Shown(), Names{expected}) << "after " << button;
    }
    // A press after the arrows moved the sequence still names its state: back to "LetGoToStop".
    Click("Next");
    Click("Next");
    Step("down 540 960");
    EXPECT_EQ(Shown(), Names{"LetGoToStop"});
}

}  // namespace

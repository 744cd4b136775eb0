// Tab buttons hear the pointer entering and leaving them through the UI's hover tracking, driven
// here by the `move` actions of an input script as in a headless run.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/camera/Screen.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/input/InputSystem.h"
#include "platform/input/ScriptedInputSource.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiInput.h"
#include "platform/ui/UiSystem.h"
#include "ui/tabs/TabGroup.h"

namespace {

using platform::SceneNode;

class TabHover : public ::testing::Test {
protected:
    TabHover() { platform::Screen::SetSize(1080, 1920); }  // one canvas unit a pixel
    ~TabHover() override {
        platform::Screen::ResetSize();
        platform::UiInput::Reset();
    }

    // Two 300 x 200 tabs side by side below the screen's centre, each with a label that takes the
    // pointer too; tab 0 is selected when the group starts.
    void Build(const std::string& script) {
        engine.AddSystem<platform::InputSystem>(std::make_unique<platform::ScriptedInputSource>(script));
        engine.AddSystem<platform::UiSystem>();
        SceneNode* canvas = SceneNode::Create("Canvas");
        canvas->SetActive(false);
        canvas->AddComponent<platform::Canvas>();
        canvas->AddComponent<platform::RectTransform>();
        auto* group = canvas->AddComponent<ui::TabGroup>();
        for (int i = 0; i < 2; ++i) {
            SceneNode* tab = SceneNode::Create("Tab" + std::to_string(i), canvas);
            auto* rt = tab->AddComponent<platform::RectTransform>();
            rt->sizeDelta = {300, 200};
            rt->anchoredPosition = {i == 0 ? -200.0f : 200.0f, -400};
            tab->AddComponent<platform::Image>();
            tab->AddComponent<platform::Button>();
            auto* button = tab->AddComponent<ui::TabButton>();
            button->_onTabEnter.AddListener([this, i] { events.push_back(Now() + " enter " + std::to_string(i)); });
            button->_onTabExit.AddListener([this, i] { events.push_back(Now() + " exit " + std::to_string(i)); });
            group->_tabButtons.emplace_back(button);

            SceneNode* label = SceneNode::Create("Label", tab);
            label->AddComponent<platform::RectTransform>()->sizeDelta = {100, 50};
            label->AddComponent<platform::Text>();
        }
        canvas->SetActive(true);
    }
    std::string Now() const { return std::to_string(platform::Time::FrameCount()); }

    platform::Engine engine;
    std::vector<std::string> events;
};

}  // namespace

// Screen pixels (y up): tab 0 is centred at (340, 560), its label too; tab 1 at (740, 560).
TEST_F(TabHover, MovesOverTheTabsRaiseEnterAndExitButASelectedTabKeepsItsExitQuiet) {
    Build("2 move 100 100\n"   // over nothing
          "3 move 340 560\n"   // onto tab 0 (selected)
          "4 move 345 565\n"   // onto its label: still over tab 0
          "5 move 260 500\n"   // back onto tab 0 itself, beside the label
          "6 move 740 560\n"   // onto tab 1: tab 0 is left while selected
          "8 move 740 900\n"   // off every tab
          "10 move 700 600\n"  // onto tab 1 again
          "12 move 540 1800\n");
    engine.StepFrames(14, 0.02f);
    ASSERT_TRUE(engine.FindObjectsOfType<ui::TabButton>().front()->IsSelected());
    EXPECT_EQ(events, (std::vector<std::string>{"3 enter 0", "6 enter 1", "8 exit 1", "10 enter 1", "12 exit 1"}));
}

TEST_F(TabHover, ASelectedTabThatIsLeftAfterAnotherWasChosenHearsItsExit) {
    Build("3 move 740 560\n"  // onto tab 1
          "4 down 740 560\n"
          "5 up 740 560\n"    // selects tab 1, tab 0 is deselected
          "7 move 340 560\n"  // onto tab 0: tab 1 stays quiet, it is selected now
          "9 move 100 100\n");
    engine.StepFrames(10, 0.02f);
    EXPECT_EQ(events, (std::vector<std::string>{"3 enter 1", "7 enter 0", "9 exit 0"}));
}

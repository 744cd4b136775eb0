/*
 * Tests a group of three tabs, each paired by index with a panel. A click or a next/previous call
 * changes the active tab, and the tests compare three separate results: the group's active tab,
 * the panels that are shown and the backgrounds painted in the active color. Listeners on the tabs
 * record selection events in a list. Build must run first in each test, as it creates the group
 * the helpers read.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"
#include "ui/providers/TransformRoot.h"
#include "ui/tabs/TabGroup.h"

namespace {

using platform::SceneNode;

// Three tabs with a background each and three panels, set up in an inactive group that the test
// then activates, as a loaded scene would be.
class TabGroupTest : public ::testing::Test {
protected:
    // Passing false makes a group that picks a tab by itself on start, true one that may have
    // none.
    void Build(bool canBeInactive) {
        SceneNode* root = SceneNode::Create("Tabs");
        // Kept inactive until the lists are filled, so the group doesn't start up with no tabs or
        // panels.
        root->SetActive(false);
        group = root->AddComponent<ui::TabGroup>();
        group->_isCanBeInactive = canBeInactive;
        for (int i = 0; i < 3; ++i) {
            SceneNode* buttonNode = SceneNode::Create("Tab" + std::to_string(i), root);
            buttonNode->AddComponent<platform::Image>();
            buttonNode->AddComponent<platform::Button>();
            auto* button = buttonNode->AddComponent<ui::TabButton>();
            // The index is captured by value because the loop variable is gone by the time the
            // event fires.
            button->_onTabSelected.AddListener([this, i] { events.push_back("select " + std::to_string(i)); });
            button->_onTabDeselected.AddListener([this, i] { events.push_back("deselect " + std::to_string(i)); });
            group->_tabButtons.emplace_back(button);

            SceneNode* panelNode = SceneNode::Create("Panel" + std::to_string(i), root);
            auto* panel = panelNode->AddComponent<ui::TabGroupElement>();
            auto provider = std::make_unique<ui::TransformRoot>();
            provider->_root = panelNode;
            panel->_root = std::move(provider);
            // Every panel starts hidden, so one that is shown later was opened by the group.
            panelNode->SetActive(false);
            panels.push_back(panelNode);
            group->_elements.emplace_back(panel);
        }
        root->SetActive(true);
        engine.Step(0.02f);
        // Starting up may already select a tab; clearing the list makes the tests count only the
        // events they cause.
        events.clear();
    }
    ui::TabButton* Tab(int i) { return group->_tabButtons[i].Get(); }
    std::vector<bool> Shown() {
        std::vector<bool> shown;
        for (SceneNode* p : panels) shown.push_back(p->ActiveSelf());
        return shown;
    }
    // Compares actual background colors with the group's active color, so a tab that is selected
    // but not repainted is caught.
    std::vector<bool> Painted() {
        std::vector<bool> active;
        for (int i = 0; i < 3; ++i) active.push_back(Tab(i)->Background()->color == group->TabActiveColor());
        return active;
    }
    int Count(const std::string& event) { return static_cast<int>(std::count(events.begin(), events.end(), event)); }

    platform::Engine engine;
    ui::TabGroup* group = nullptr;
    std::vector<SceneNode*> panels;
    std::vector<std::string> events;
};

TEST_F(TabGroupTest, AGroupThatMustHaveATabStartsOnTheFirstAndKeepsItWhenItIsClickedAgain) {
    Build(false);
    EXPECT_EQ(group->ActiveTab(), Tab(0));
    EXPECT_EQ(Shown(), (std::vector<bool>{true, false, false}));
    EXPECT_EQ(Painted(), (std::vector<bool>{true, false, false}));

    // Goes through the button component, which must be wired to the tab; the other clicks call the
    // tab's handler directly.
    Tab(0)->GetComponent<platform::Button>()->Click();
    EXPECT_EQ(group->ActiveTab(), Tab(0));
    // Clicking the active tab here deselects and selects it once each, and it ends up active with
    // its panel still shown.
    EXPECT_EQ(Count("deselect 0"), 1);
    EXPECT_EQ(Count("select 0"), 1);
    EXPECT_EQ(Shown(), (std::vector<bool>{true, false, false}));

    Tab(2)->OnPointerClick();
    EXPECT_EQ(Shown(), (std::vector<bool>{false, false, true}));
    EXPECT_EQ(Painted(), (std::vector<bool>{false, false, true}));
    EXPECT_TRUE(Tab(2)->IsSelected());
    EXPECT_FALSE(Tab(0)->IsSelected());
}

TEST_F(TabGroupTest, AGroupThatMayHaveNoTabClosesTheActivePanelWhenItsTabIsClickedAgain) {
    Build(true);
    EXPECT_EQ(group->ActiveTab(), nullptr);
    Tab(1)->OnPointerClick();
    EXPECT_EQ(Shown(), (std::vector<bool>{false, true, false}));
    // The same second click closes the tab when the group may be empty, leaving no panel shown and
    // no background painted.
    Tab(1)->OnPointerClick();
    EXPECT_EQ(group->ActiveTab(), nullptr);
    EXPECT_EQ(Shown(), (std::vector<bool>{false, false, false}));
    EXPECT_EQ(Painted(), (std::vector<bool>{false, false, false}));
}

TEST_F(TabGroupTest, ReenablingAfterThePanelClosedItselfSelectsTheLastTabAgain) {
    Build(false);
    Tab(1)->OnPointerClick();
    // Reports the panel as closed from its own side. This clears the active tab even in a group
    // that otherwise must have one.
    group->OnPanelClosed(group->_elements[1].Get());
    EXPECT_EQ(group->ActiveTab(), nullptr);
    EXPECT_FALSE(Tab(1)->IsSelected());

    group->Node().SetActive(false);
    // Enabling the group again brings back tab 1, the last one used, and not the first tab as on a
    // fresh start.
    group->Node().SetActive(true);
    EXPECT_EQ(group->ActiveTab(), Tab(1));
    EXPECT_TRUE(panels[1]->ActiveSelf());
}

TEST_F(TabGroupTest, NextAndPreviousWrapAroundTheEnds) {
    Build(false);
    // The group starts on tab 0, so going back wraps to 2, and the next two steps forward give 0
    // and then 1.
    group->ShowPreviousTab();
    EXPECT_EQ(group->ActiveTab(), Tab(2));
    group->ShowNextTab();
    EXPECT_EQ(group->ActiveTab(), Tab(0));
    group->ShowNextTab();
    EXPECT_EQ(group->ActiveTab(), Tab(1));
    EXPECT_EQ(Shown(), (std::vector<bool>{false, true, false}));
}

}  // namespace

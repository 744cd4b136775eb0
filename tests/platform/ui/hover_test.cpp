// Hover tracking: enter and exit reach the element under the pointer and the nodes above it, once
// each, the deepest first on exit.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/camera/Screen.h"
#include "platform/core/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerHandlers.h"
#include "platform/ui/UiInput.h"

using namespace platform;

namespace {

// One list shared by all recorders, so the order of events across different nodes can be checked.
std::vector<std::string> g_events;

// Writes each event down with its node's name, which is why the elements in a test need distinct
// names.
class HoverRecorder : public Component, public IPointerEnterHandler, public IPointerExitHandler {
public:
    void OnPointerEnter() override { g_events.push_back("enter " + Node().Name()); }
    void OnPointerExit() override { g_events.push_back("exit " + Node().Name()); }
};

struct HoverFixture : ::testing::Test {
    Engine engine;
    SceneNode* canvasNode = SceneNode::Create("Canvas");
    SceneNode* panel = nullptr;

    // At this screen size one canvas unit is one pixel. The panel then covers x 240 to 840 and y
    // 760 to 1160, A covers x 290 to 490 and B x 590 to 790, both with y from 860 to 1060. The
    // event list is global and is emptied for each test.
    HoverFixture() {
        Screen::SetSize(1080, 1920);
        g_events.clear();
        canvasNode->AddComponent<Canvas>();
        canvasNode->AddComponent<RectTransform>();
        panel = Element(canvasNode, "Panel", {0, 0}, {600, 400});
        Element(panel, "A", {-150, 0}, {200, 200});
        Element(panel, "B", {150, 0}, {200, 200});
    }
    // Screen size and pointer state are static and would carry over into the next test. This body
    // runs before the members are destroyed, so the engine is still there during the reset.
    ~HoverFixture() override {
        Screen::ResetSize();
        UiInput::Reset();
    }

    SceneNode* Element(SceneNode* parent, const char* name, Vec2 offset, Vec2 size) {
        SceneNode* n = SceneNode::Create(name, parent);
        auto* rt = n->AddComponent<RectTransform>();
        rt->anchoredPosition = offset;
        rt->sizeDelta = size;
        // The image is what the pointer can hit; a bare rectangle has no graphic.
        n->AddComponent<Image>();
        n->AddComponent<HoverRecorder>();
        return n;
    }
    // Returns the events and empties the list in one go, so each check sees only what happened
    // since the last one.
    std::vector<std::string> Take() { return std::exchange(g_events, {}); }
};

using Events = std::vector<std::string>;

}  // namespace

// Screen centre (540, 960); A is centred at (390, 960), B at (690, 960).
TEST_F(HoverFixture, MovingBetweenChildrenTellsOnlyThemAndLeavingTellsTheDeepestFirst) {
    UiInput::PointerAt({390, 960});
    EXPECT_EQ(Take(), (Events{"enter Panel", "enter A"}));
    UiInput::PointerAt({395, 965});
    EXPECT_EQ(Take(), Events{}) << "the same element: nothing new";
    UiInput::PointerAt({690, 960});
    EXPECT_EQ(Take(), (Events{"exit A", "enter B"}));
    // Above the children's top edge at 1060 but below the panel's at 1160. The panel was hovered
    // all along as B's parent, so it gets no new enter.
    UiInput::PointerAt({540, 1100});  // on the panel between and above the children
    EXPECT_EQ(Take(), (Events{"exit B"}));
    UiInput::PointerAt({690, 960});
    Take();
    UiInput::PointerAt({100, 100});
    EXPECT_EQ(Take(), (Events{"exit B", "exit Panel"}));
}

TEST_F(HoverFixture, DisabledHandlersHearNothingAndAGonePointerLeavesEverything) {
    // Disabling the recorder silences the panel but does not take it out of the hover chain.
    panel->GetComponent<HoverRecorder>()->SetEnabled(false);
    UiInput::PointerAt({390, 960});
    EXPECT_EQ(Take(), (Events{"enter A"}));
    panel->GetComponent<HoverRecorder>()->SetEnabled(true);
    // The panel hears an exit although its enter went unheard while it was disabled, so a handler
    // cannot count on the two coming in pairs.
    UiInput::PointerGone();
    EXPECT_EQ(Take(), (Events{"exit A", "exit Panel"}));

    // An element that goes away under the pointer is left; the one uncovered is entered.
    UiInput::PointerAt({390, 960});
    Take();
    // With A inactive the pointer falls on the panel, which is already hovered, so there is
    // nothing to enter.
    panel->Find("A")->SetActive(false);
    UiInput::PointerAt({390, 960});
    EXPECT_EQ(Take(), Events{}) << "A is inactive and tells nothing; the panel is still hovered";
    panel->Find("A")->SetActive(true);
    UiInput::PointerAt({390, 960});
    EXPECT_EQ(Take(), (Events{"enter A"}));
}

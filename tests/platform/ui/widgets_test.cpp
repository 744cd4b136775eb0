/*
 * Drives the UI toolkit through its public calls and checks layout rectangles, click routing,
 * group state and change notifications. The fixture supplies a running engine and one root canvas;
 * the tests hang their widgets below that canvas or add a second one. Clicks arrive either as
 * pointer events in screen pixels, which go through hit testing, or by node path, which bypasses
 * the pointer position. Button listeners count into locals of the test, so the counters tell which
 * widget took the click.
 */
#include <gtest/gtest.h>

#include "platform/camera/Screen.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiInput.h"

using namespace platform;

namespace {

struct UiFixture : ::testing::Test {
    static EngineSettings Settings() {
        EngineSettings settings;
        // Half of the 1080 x 1920 canvas units the expectations work in, so one screen pixel spans
        // two canvas units and a missing scale would show.
        settings.screenWidth = 540;
        settings.screenHeight = 960;
        return settings;
    }
    // Members initialise in declaration order, so the engine must stay above the canvas node and
    // the canvas that follow it.
    Engine engine{Settings()};
    SceneNode* canvasNode = SceneNode::Create("Canvas");
    Canvas* canvas = canvasNode->AddComponent<Canvas>();

    // A 200 x 100 button centred at (cx, cy) canvas units.
    Button* MakeButton(SceneNode* parent, const char* name, float cx, float cy, int& clicks) {
        SceneNode* n = SceneNode::Create(name, parent);
        auto* rt = n->AddComponent<RectTransform>();
        // With both anchors on the parent's (0, 0) corner, sizeDelta is the full size and
        // anchoredPosition is measured from that corner.
        rt->anchorMin = rt->anchorMax = {0, 0};
        rt->sizeDelta = {200, 100};
        rt->anchoredPosition = {cx, cy};
        n->AddComponent<Image>();
        auto* b = n->AddComponent<Button>();
        // The counter is captured by reference, so it must outlive the last click on the button.
        b->onClick.AddListener([&clicks] { ++clicks; });
        return b;
    }
};

}  // namespace

// The anchors span the full width and half the height: 1080 - 100 = 980 wide and 1920 * 0.5 = 960
// high. The missing 100 units are split between both sides, which puts x at 50.
TEST_F(UiFixture, AnchorsPivotAndSizePlaceTheRectInItsParent) {
    SceneNode* panel = SceneNode::Create("Panel", canvasNode);
    auto* rt = panel->AddComponent<RectTransform>();
    rt->anchorMin = {0, 0};
    rt->anchorMax = {1, 0.5f};
    rt->sizeDelta = {-100, 0};
    Rect r = rt->CanvasRect();
    EXPECT_FLOAT_EQ(r.x, 50);
    EXPECT_FLOAT_EQ(r.y, 0);
    EXPECT_FLOAT_EQ(r.width, 980);
    EXPECT_FLOAT_EQ(r.height, 960);
    // The screen is half the reference width: half the pixels.
    EXPECT_FLOAT_EQ(rt->WindowRect().width, 490);
}

TEST_F(UiFixture, PressAndReleaseOverTheSameButtonClicksIt) {
    int clicks = 0;
    MakeButton(canvasNode, "Play", 540, 960, clicks);
    UiInput::PointerDown({270, 480});  // screen pixels: canvas (540, 960)
    UiInput::PointerUp({270, 480});
    EXPECT_EQ(clicks, 1);
    UiInput::PointerDown({270, 480});
    // The release is at canvas x = 20, outside the button's 440 to 640, so the press is dropped
    // and the count stays at 1.
    UiInput::PointerUp({10, 950});  // released elsewhere
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiFixture, CanvasGroupsNestForAlphaInteractabilityAndBlocking) {
    int clicks = 0;
    SceneNode* popup = SceneNode::Create("Popup", canvasNode);
    popup->AddComponent<RectTransform>()->SetFill();
    auto* outer = popup->AddComponent<CanvasGroup>();
    outer->alpha = 0.5f;
    SceneNode* inner = SceneNode::Create("Inner", popup);
    inner->AddComponent<RectTransform>()->SetFill();
    inner->AddComponent<CanvasGroup>()->alpha = 0.5f;
    Button* b = MakeButton(inner, "Ok", 540, 960, clicks);
    // Alpha multiplies through both groups: 0.5 * 0.5 = 0.25.
    EXPECT_FLOAT_EQ(b->GetComponent<Image>()->EffectiveAlpha(), 0.25f);

    // The inner group stays interactable, so this shows that one disabled ancestor is enough to
    // refuse a click.
    outer->interactable = false;
    EXPECT_FALSE(b->Click());
    {
        LogCapture log;
        EXPECT_FALSE(UiInput::ClickPath("Canvas/Popup/Inner/Ok"));
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "UI click: \"Canvas/Popup/Inner/Ok\" is not interactable"));
    }
    outer->interactable = true;
    EXPECT_TRUE(UiInput::ClickPath("Canvas/Popup/Inner/Ok"));
    EXPECT_EQ(clicks, 1);

    outer->blocksRaycasts = false;  // the pointer goes through
    EXPECT_EQ(UiInput::HitTest({270, 480}), nullptr);
}

TEST_F(UiFixture, TopCanvasAndLaterSiblingsTakeThePointerFirst) {
    int under = 0, over = 0;
    MakeButton(canvasNode, "Under", 540, 960, under);
    MakeButton(canvasNode, "Over", 540, 960, over);
    SceneNode* top = SceneNode::Create("Top");
    auto* topCanvas = top->AddComponent<Canvas>();
    int overlay = 0;
    MakeButton(top, "Overlay", 540, 960, overlay);
    // Set after the buttons exist; the press that follows must already respect it.
    topCanvas->sortingOrder = 10;
    UiInput::PointerDown({270, 480});
    UiInput::PointerUp({270, 480});
    EXPECT_EQ(overlay, 1);
    // Hiding the top canvas uncovers the two siblings, of which the one created later wins.
    top->SetActive(false);
    UiInput::PointerDown({270, 480});
    UiInput::PointerUp({270, 480});
    EXPECT_EQ(over, 1);
    EXPECT_EQ(under, 0);
}

TEST_F(UiFixture, ToggleSliderAndScrollbarNotifyOnlyOnChange) {
    SceneNode* n = SceneNode::Create("Controls", canvasNode);
    auto* toggle = n->AddComponent<Toggle>();
    auto* slider = n->AddComponent<Slider>();
    auto* bar = n->AddComponent<Scrollbar>();
    std::vector<bool> toggles;
    std::vector<float> values;
    toggle->onValueChanged.AddListener([&](bool on) { toggles.push_back(on); });
    slider->onValueChanged.AddListener([&](float v) { values.push_back(v); });
    bar->onValueChanged.AddListener([&](float v) { values.push_back(v); });

    toggle->SetIsOn(true);  // already on
    toggle->Click();
    // The second argument suppresses the notification: the state changes back to on, yet the list
    // keeps its single entry from the click.
    toggle->SetIsOn(true, false);
    EXPECT_EQ(toggles, (std::vector<bool>{false}));
    EXPECT_TRUE(toggle->isOn);

    slider->minValue = 0;
    slider->maxValue = 10;
    slider->wholeNumbers = true;
    // 12.4 is limited to the maximum of 10 and notifies once; setting 10 again is no change and
    // stays silent.
    slider->SetValue(12.4f);
    slider->SetValue(10);
    // Three steps allow 0, 0.5 and 1, so 0.7 snaps to 0.5.
    bar->numberOfSteps = 3;
    bar->SetValue(0.7f);
    EXPECT_EQ(values, (std::vector<float>{10, 0.5f}));
}

TEST_F(UiFixture, ClickPathNamesWhatIsMissing) {
    LogCapture log;
    EXPECT_FALSE(UiInput::ClickPath("Canvas/Nope"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "UI click: no node at \"Canvas/Nope\""));
}

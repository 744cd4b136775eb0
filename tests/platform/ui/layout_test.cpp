// UI placement is y up like screen positions, and a screen-space canvas fits its reference layout
// whole into any screen: portrait or landscape, small or large.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <utility>

#include "platform/camera/Screen.h"
#include "platform/core/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiInput.h"

using namespace platform;

namespace {

struct ScreenSize {
    int width, height;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// `ScreenSize`; without it a failure would print raw bytes.
void PrintTo(const ScreenSize& s, std::ostream* os) { *os << s.width << "x" << s.height; }

// The size becomes part of the test name, and those names must be unique, so a size may appear
// only once in the table.
std::string SizeName(const ::testing::TestParamInfo<ScreenSize>& info) {
    return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
}

// Sets up a canvas under one screen size per test instance and offers a helper for placing centred
// children.
class CanvasFit : public ::testing::TestWithParam<ScreenSize> {
protected:
    // The members are initialised before this body runs, so the canvas is created first and has to
    // pick up the new screen size afterwards.
    CanvasFit() { Screen::SetSize(GetParam().width, GetParam().height); }
    ~CanvasFit() override {
        Screen::ResetSize();
        UiInput::Reset();
    }

    // A node centred in its parent, `size` canvas units, `offset` from the centre.
    RectTransform* Centred(SceneNode* parent, const char* name, Vec2 size, Vec2 offset) {
        SceneNode* n = SceneNode::Create(name, parent);
        auto* rt = n->AddComponent<RectTransform>();
        // The anchors keep their defaults. The tests count on these being the parent's centre, so
        // that `sizeDelta` is the full size and `anchoredPosition` the distance from the centre.
        rt->sizeDelta = size;
        rt->anchoredPosition = offset;
        return rt;
    }

    Engine engine;
    SceneNode* canvasNode = SceneNode::Create("Canvas");
    Canvas* canvas = canvasNode->AddComponent<Canvas>();
};

// Allows a hundredth of a pixel for float rounding. The y axis points up, so `Top` is the larger
// y.
void ExpectInside(const Rect& inner, const Rect& outer, const std::string& what) {
    constexpr float kEps = 0.01f;
    EXPECT_GE(inner.x, outer.x - kEps) << what;
    EXPECT_GE(inner.y, outer.y - kEps) << what;
    EXPECT_LE(inner.Right(), outer.Right() + kEps) << what;
    EXPECT_LE(inner.Top(), outer.Top() + kEps) << what;
}

}  // namespace

TEST_P(CanvasFit, TheCanvasCoversTheScreenAndTheReferenceRectangleFitsWholeInTheMiddle) {
    const Vec2 screen = Screen::Size();
    // On a 960x540 screen the ratios are 0.889 and 0.281. The smaller one wins, and the reference
    // rectangle becomes 303.75 by 540 pixels.
    const float ppu = canvas->PixelsPerUnit();
    // Matching the tighter side: one side fits exactly, the other has room to spare.
    EXPECT_FLOAT_EQ(ppu, std::min(screen.x / 1080.0f, screen.y / 1920.0f));
    Rect all = canvasNode->AddComponent<RectTransform>()->ScreenRect();
    EXPECT_NEAR(all.width, screen.x, 0.01f);
    EXPECT_NEAR(all.height, screen.y, 0.01f);

    RectTransform* reference = Centred(canvasNode, "Reference", {1080, 1920}, {0, 0});
    Rect r = reference->ScreenRect();
    ExpectInside(r, {0, 0, screen.x, screen.y}, "the reference rectangle");
    EXPECT_NEAR(r.Center().x, screen.x * 0.5f, 0.01f);
    EXPECT_NEAR(r.Center().y, screen.y * 0.5f, 0.01f);
    // At least one side must touch the screen's edges, otherwise a larger scale would still have
    // fitted.
    EXPECT_TRUE(std::abs(r.width - screen.x) < 0.01f || std::abs(r.height - screen.y) < 0.01f);

    // A stretched child follows the screen's edges, not the reference's.
    auto* fill = SceneNode::Create("Fill", canvasNode)->AddComponent<RectTransform>();
    fill->SetFill();
    Rect f = fill->ScreenRect();
    EXPECT_NEAR(f.width, screen.x, 0.01f);
    EXPECT_NEAR(f.height, screen.y, 0.01f);
}

TEST_P(CanvasFit, PositiveYMovesUpAndThePointerHitsWhereTheRectIs) {
    const Vec2 screen = Screen::Size();
    // In canvas units from the centre, the upper rectangle spans 170 to 290 and the lower one -280
    // to -160, so they stay apart at any scale.
    RectTransform* upper = Centred(canvasNode, "Upper", {400, 120}, {0, 230});
    RectTransform* lower = Centred(canvasNode, "Lower", {400, 120}, {0, -220});
    Rect u = upper->ScreenRect(), l = lower->ScreenRect();
    EXPECT_GT(u.y, l.Top()) << "+230 lies above -220";
    EXPECT_GT(u.Center().y, screen.y * 0.5f);
    EXPECT_LT(l.Center().y, screen.y * 0.5f);
    // Window rows count from the top: the upper rect has the smaller row.
    EXPECT_LT(upper->WindowRect().y, lower->WindowRect().y);
    // On a 1080x1920 screen the upper top edge is at 960 + 290 = 1250, which is window row 1920 -
    // 1250 = 670.
    EXPECT_NEAR(upper->WindowRect().y, screen.y - u.Top(), 0.01f);

    // Anchors name the parent's corners the same way: (0, 0) bottom-left, (1, 1) top-right.
    auto* corner = SceneNode::Create("TopRight", canvasNode)->AddComponent<RectTransform>();
    // With anchors and pivot all at (1, 1) and no offset, the element's own top-right corner sits
    // on the parent's.
    corner->anchorMin = corner->anchorMax = corner->pivot = {1, 1};
    corner->sizeDelta = {100, 100};
    Rect c = corner->ScreenRect();
    EXPECT_NEAR(c.Right(), screen.x, 0.01f);
    EXPECT_NEAR(c.Top(), screen.y, 0.01f);

    int upperClicks = 0, lowerClicks = 0;
    for (auto [rt, count] : {std::pair{upper, &upperClicks}, std::pair{lower, &lowerClicks}}) {
        rt->Node().AddComponent<Image>();
        // The pointer is captured by value because the loop's bindings end with each pass; the
        // counters it points to live until the end of the test.
        rt->Node().AddComponent<Button>()->onClick.AddListener([count] { ++*count; });
    }
    // If pointer and layout disagreed about the direction of y, this click would land at +220,
    // inside the upper rectangle, and the wrong counter would rise.
    UiInput::PointerDown(l.Center());
    UiInput::PointerUp(l.Center());
    EXPECT_EQ(lowerClicks, 1);
    EXPECT_EQ(upperClicks, 0);
    EXPECT_EQ(UiInput::HitTest(u.Center()), upper->GetComponent<Image>());
    // One pixel under the bottom edge lies in the gap between the two rectangles, and the canvas
    // has no graphic of its own to be hit there.
    EXPECT_EQ(UiInput::HitTest({u.Center().x, u.y - 1}), nullptr) << "just below the upper rect";
}

// Four sizes share the 9:16 shape of the reference, so both sides fit exactly. In the other five,
// landscape, square and 800x1280, the height is the tighter side and room is left at the left and
// right.
INSTANTIATE_TEST_SUITE_P(Screens, CanvasFit,
                         ::testing::Values(ScreenSize{1080, 1920}, ScreenSize{360, 640}, ScreenSize{540, 960},
                                           ScreenSize{960, 540}, ScreenSize{1920, 1080}, ScreenSize{2560, 1440},
                                           ScreenSize{1440, 2560}, ScreenSize{800, 1280}, ScreenSize{1000, 1000}),
                         SizeName);

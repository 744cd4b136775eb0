/*
 * Checks how the value views turn a number into an image fill, label text, a slider value or a
 * needle angle, and when the bars hide their content. Each test builds its view through the
 * fixture, which places a content node below the view and hands it to the view's root provider.
 * The tests then set values and read back the image, label or node. Tweened views also need engine
 * steps between setting a value and checking it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/core/Engine.h"
#include "platform/math/Mathf.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"
#include "ui/providers/TransformRoot.h"
#include "ui/views/ImageFillView.h"
#include "ui/views/RangeView.h"
#include "ui/views/SemicircleWithArrowView.h"
#include "ui/views/SliderView.h"
#include "ui/views/TextFloatViews.h"
#include "ui/views/TweenImageFillView.h"

namespace {

using platform::SceneNode;

// A view on its own node whose root provider shows and hides a content node.
class ValueViewTest : public ::testing::Test {
protected:
    // Each call builds a new View node and points `content` and `image` at the newest one, so a
    // test that makes two views must finish checking the first through these fields before it
    // makes the second.
    template <class V>
    V* MakeView() {
        SceneNode* node = SceneNode::Create("View");
        content = SceneNode::Create("Content", node);
        image = content->AddComponent<platform::Image>();
        V* view = node->AddComponent<V>();
        auto root = std::make_unique<ui::TransformRoot>();
        root->_root = content;
        view->Root = std::move(root);
        return view;
    }
    // Reset runs after MakeView because the image must already exist on the content node when the
    // view sets itself up. Views that need a label or slider add it first and call Reset
    // themselves.
    template <class V>
    V* MakeFillView() {
        V* view = MakeView<V>();
        view->Reset();
        return view;
    }

    // The test framework constructs a new fixture for each test, so no nodes carry over; the two
    // pointers below do not own what they point at.
    platform::Engine engine;
    SceneNode* content = nullptr;
    platform::Image* image = nullptr;
};

// 1.7 is clamped to 1 and hides the content, while -0.2 is clamped to 0 and shows it again, so an
// empty bar stays visible and a full one does not.
TEST_F(ValueViewTest, ABarClampsItsValueAndHidesItselfWhenFull) {
    auto* bar = MakeFillView<ui::ImageFillView>();
    EXPECT_EQ(image->type, platform::ImageType::Filled);
    bar->SetValue(0.4f);
    EXPECT_FLOAT_EQ(image->fillAmount, 0.4f);
    EXPECT_TRUE(content->ActiveSelf());
    bar->SetValue(1.7f);
    EXPECT_FLOAT_EQ(image->fillAmount, 1);
    EXPECT_FALSE(content->ActiveSelf());

    bar->Enable();
    bar->SetValue(-0.2f);
    EXPECT_FLOAT_EQ(image->fillAmount, 0);
    EXPECT_TRUE(content->ActiveSelf());
}

// Inverted, 0.25 fills 1 - 0.25 = 0.75. Two direction changes cancel out and a third leaves the
// bar direct, filling 0.25. The value is set again after the changes, before the fill is read.
TEST_F(ValueViewTest, AnInvertedBarFillsTheRestAndChangingDirectionTwiceRestoresIt) {
    auto* bar = MakeFillView<ui::ImageFillView>();
    bar->_invertDirection = true;
    bar->SetValue(0.25f);
    EXPECT_FLOAT_EQ(image->fillAmount, 0.75f);
    bar->ChangeDirection();
    bar->ChangeDirection();
    bar->SetValue(0.25f);
    EXPECT_FLOAT_EQ(image->fillAmount, 0.75f);
    bar->ChangeDirection();
    bar->SetValue(0.25f);
    EXPECT_FLOAT_EQ(image->fillAmount, 0.25f);
}

TEST_F(ValueViewTest, RadialViewsSetUpTheirFillMethod) {
    MakeFillView<ui::CircleFillView>();
    EXPECT_EQ(image->fillMethod, platform::FillMethod::Radial360);
    MakeFillView<ui::SemicircleFillView>();
    EXPECT_EQ(image->fillMethod, platform::FillMethod::Radial180);
    EXPECT_EQ(image->type, platform::ImageType::Filled);
}

// The fill ends at 1 for both values, yet only an exact 1.0 hides the content, so the test for
// full looks at the requested value and not at the clamped fill. Four steps of 0.1 give the
// default tween 0.4 seconds to finish.
TEST_F(ValueViewTest, ATweenedBarHidesOnlyOnceItReachesExactlyFull) {
    auto* bar = MakeFillView<ui::TweenImageFillView>();
    image->SetFillAmount(0);
    bool completed = false;
    bar->SetValue(1.7f, [&] { completed = true; });
    engine.StepFrames(4, 0.1f);
    EXPECT_TRUE(completed);
    EXPECT_FLOAT_EQ(image->fillAmount, 1);
    EXPECT_TRUE(content->ActiveSelf());  // 1.7 is not 1

    bar->SetValue(1.0f);
    engine.StepFrames(4, 0.1f);
    EXPECT_FALSE(content->ActiveSelf());
}

// The first tween would last 0.5 seconds and is replaced after 0.1. The ten steps that follow
// cover a full second, long enough for a surviving first tween to run its callback or pull the
// fill to 0.8.
TEST_F(ValueViewTest, ANewValueKillsTheRunningTweenAndItsCallbackNeverRuns) {
    auto* bar = MakeFillView<ui::TweenImageFillView>();
    image->SetFillAmount(0);
    bool firstCompleted = false;
    bar->SetValue(0.8f, 0.5f, [&] { firstCompleted = true; });
    engine.Step(0.1f);
    bar->SetValue(0.2f);
    engine.StepFrames(10, 0.1f);
    EXPECT_FALSE(firstCompleted);
    EXPECT_FLOAT_EQ(image->fillAmount, 0.2f);
    bar->SetValueInstantly(1);
    EXPECT_FALSE(content->ActiveSelf());
}

// The change event also fires for a value that gets clamped: 2 shows as 100% and still counts,
// which makes two changes. 0.125 has an exact binary form, so its text needs no rounding.
TEST_F(ValueViewTest, TextViewsShowPercentagesAndNumbersAndRaiseTheChangeEvent) {
    auto* percent = MakeView<ui::PercentageView>();
    auto* label = content->AddComponent<platform::Text>();
    percent->Reset();
    int changes = 0;
    percent->Events._onValueChanged.AddListener([&] { ++changes; });
    percent->SetValue(0.5f);
    EXPECT_EQ(label->text, "50%");
    percent->SetValue(2);
    EXPECT_EQ(label->text, "100%");
    EXPECT_EQ(changes, 2);

    auto* number = MakeView<ui::FloatTextView>();
    number->_textComponent = content->AddComponent<platform::Text>();
    number->SetValue(0.125f);
    EXPECT_EQ(number->_textComponent->text, "0.125");
}

// The needle turns from 90 degrees at 0 through 0 at 0.5 to -90 at 1, that is 90 - 180 * value.
// DeltaAngle compares the shortest signed turn, since an angle of -90 may be read back as 270.
TEST_F(ValueViewTest, ASliderAndANeedleShowTheValue) {
    auto* slider = MakeView<ui::SliderView>();
    content->AddComponent<platform::Slider>();
    slider->Reset();
    slider->SetValue(0.3f);
    EXPECT_FLOAT_EQ(slider->_slider->value, 0.3f);

    SceneNode* needle = SceneNode::Create("Needle");
    SceneNode* dial = SceneNode::Create("Dial");
    auto* arrow = dial->AddComponent<ui::SemicircleWithArrowView>();
    arrow->_arrow = needle;
    arrow->SetValue(0);
    EXPECT_NEAR(needle->LocalEulerAngles().z, 90, 1e-3);
    arrow->SetValue(0.5f);
    EXPECT_NEAR(platform::mathf::DeltaAngle(0, needle->LocalEulerAngles().z), 0, 1e-3);
    arrow->SetValue(1);
    EXPECT_NEAR(platform::mathf::DeltaAngle(0, needle->LocalEulerAngles().z), -90, 1e-3);
}

// The current value is not clamped to the limit, so 6 of 5 shows as "6/5" and reports the limit
// again. `reachedAfter` is a running total over the cases, not a count per case.
TEST_F(ValueViewTest, ARangeShowsCurrentOfLimitAndReportsReachingTheLimit) {
    auto* range = MakeView<ui::RangeTextView>();
    range->_textComponent = content->AddComponent<platform::Text>();
    int changed = 0, reached = 0;
    range->_events._onValueChanged.AddListener([&] { ++changed; });
    range->_events._onLimitReached.AddListener([&] { ++reached; });
    struct Case {
        int current, limit;
        const char* shown;
        int reachedAfter;
    };
    const Case cases[] = {{3, 5, "3/5", 0}, {5, 5, "5/5", 1}, {6, 5, "6/5", 2}};
    for (const Case& c : cases) {
        range->SetValues(c.current, c.limit);
        EXPECT_EQ(range->_textComponent->text, c.shown);
        EXPECT_EQ(reached, c.reachedAfter) << c.shown;
    }
    EXPECT_EQ(changed, 3);
}

}  // namespace

/*
 * Runs counter widgets on a stepped engine and checks what they leave on screen. The digital
 * counter is sampled frame by frame, the direct view is read straight after its call, the falling
 * counter is judged by the nodes it spawns and when they die, and the progress bar by the scale
 * and active state of two nodes. Time advances through the Step calls, so the seconds passed to
 * them decide which text or node is expected at each check.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "helpers/ContentFixture.h"
#include "platform/core/Engine.h"
#include "platform/ui/Graphic.h"
#include "ui/counters/DigitalCounter.h"
#include "ui/counters/DirectCounterView.h"
#include "ui/counters/FallingCounter.h"
#include "ui/counters/FallingText.h"
#include "ui/counters/Progressbar.h"

namespace {

using platform::SceneNode;

class DigitalCounterTest : public ::testing::Test {
protected:
    void SetUp() override {
        SceneNode* node = SceneNode::Create("Coins");
        // The label is created before the counter and never assigned to it: Shown() reads _target,
        // so the counter has to find this text by itself.
        SceneNode::Create("Label", node)->AddComponent<platform::Text>();
        counter = node->AddComponent<ui::DigitalCounter>();
        counter->Reset();
        engine.Step(0.02f);
    }
    std::string Shown() { return counter->_target->text; }
    // The text shown at the call and after each following frame, until it settles.
    std::vector<std::string> Frames(int frames) {
        // The first entry is taken before any frame runs, so Frames(n) returns n + 1 texts and
        // shows what UpdateValue did at once.
        std::vector<std::string> shown{Shown()};
        for (int i = 0; i < frames; ++i) {
            engine.Step(0.02f);
            shown.push_back(Shown());
        }
        return shown;
    }

    platform::Engine engine;
    ui::DigitalCounter* counter = nullptr;
};

TEST_F(DigitalCounterTest, CountsOneStepPerFrameStartingAtOnceAndNeverPastTheTarget) {
    counter->_step = 2;
    counter->UpdateValue(5);
    // The call itself shows 2, the next frame 4, and the third step is cut from 6 to the target 5,
    // where the text stays.
    EXPECT_EQ(Frames(3), (std::vector<std::string>{"000002", "000004", "000005", "000005"}));
    counter->UpdateValue(1);  // and back down
    EXPECT_EQ(Frames(2), (std::vector<std::string>{"000003", "000001", "000001"}));
}

TEST_F(DigitalCounterTest, ASecondUpdateWhileCountingAddsASecondStepPerFrame) {
    counter->UpdateValue(9);
    counter->UpdateValue(9);
    // Each call makes one step at once, giving 2 before any frame. From then on two steps of 1 run
    // per frame: 4, 6, 8, and then 9 instead of 10.
    EXPECT_EQ(Frames(4), (std::vector<std::string>{"000002", "000004", "000006", "000008", "000009"}));
    counter->UpdateValueInstantly(42);
    EXPECT_EQ(Shown(), "000042");
}

TEST_F(DigitalCounterTest, FormatsWithDigitPlacesTrimmingAndPrefixAndPostfix) {
    struct Case {
        const char* format;
        bool trim;
        int value;
        const char* shown;
    };
    // Trimming removes every leading zero, so 0 leaves no digit at all between prefix and postfix.
    // The format sets a minimum width only: 1234 keeps four digits under "00", and the minus sign
    // of -7 is not counted among the three places.
    const Case cases[] = {
        {"000000", true, 120, "$120 coins"}, {"000000", true, 0, "$ coins"},  {"000000", false, 42, "$000042 coins"},
        {"00", false, 1234, "$1234 coins"},   {"000", false, -7, "$-007 coins"},
    };
    counter->Prefix = "$";
    counter->Postfix = " coins";
    for (const Case& c : cases) {
        counter->_format = c.format;
        counter->_trimZeros = c.trim;
        counter->UpdateValueInstantly(c.value);
        EXPECT_EQ(Shown(), c.shown) << c.format << " " << c.value;
    }
}

TEST(DirectCounterViewTest, ShowsThePlainNumberWithoutPrefixOrPostfix) {
    platform::Engine engine;
    SceneNode* node = SceneNode::Create("Counter");
    auto* counter = node->AddComponent<ui::DirectCounterView>();
    counter->_target = node->AddComponent<platform::Text>();
    counter->Prefix = "x";
    counter->UpdateValue(17);
    EXPECT_EQ(counter->_target->text, "17");
    // PrepareValue does apply the prefix, so the bare "17" above shows that UpdateValue writes its
    // text without it.
    EXPECT_EQ(counter->PrepareValue(17), "x17");
}

class FallingCounterTest : public ContentFixture {};

TEST_F(FallingCounterTest, EachValueFloatsNearTheSpawnPointAndIsDestroyedAfterItsDuration) {
    Write("Prefabs/FallingText.json", R"({"name": "Floating", "components": [{"type": "Text"}, {"type": "FallingText"}]})");
    SceneNode* spawn = SceneNode::Create("Spawn");
    spawn->SetPosition({10, 0, 0});
    auto* counter = SceneNode::Create("Counter")->AddComponent<ui::FallingCounter>();
    counter->_spawn.prefab.SetPath("Prefabs/FallingText");
    counter->_spawn.spawnPoint = spawn;
    counter->_optional.color = platform::Color::Red();
    counter->Prefix = "+";
    engine.Step(0.02f);

    counter->UpdateValue(5);
    engine.Step(0.3f);
    counter->UpdateValue(7);
    std::vector<ui::FallingText*> texts = engine.FindObjectsOfType<ui::FallingText>();
    ASSERT_EQ(texts.size(), 2u);
    // Refs are kept because the raw component pointers must not be used once their nodes are
    // destroyed, while IsAlive can still be asked afterwards.
    std::vector<platform::Ref<SceneNode>> nodes;
    for (ui::FallingText* text : texts) {
        nodes.emplace_back(&text->Node());
        platform::Vec3 p = text->Node().Position();
        // The spawn point is at x = 10, so a text may lie up to 1.5 to either side of it and up to
        // 0.5 above it.
        EXPECT_GE(p.x, 8.5f);
        EXPECT_LE(p.x, 11.5f);
        EXPECT_GE(p.y, 0.0f);
        EXPECT_LE(p.y, 0.5f);
        EXPECT_EQ(text->_text->color, platform::Color::Red());
    }
    EXPECT_EQ(texts[0]->_text->text, "+5");
    EXPECT_EQ(texts[1]->_text->text, "+7");

    engine.Step(0.3f);  // 0.6 s after the first
    EXPECT_TRUE(nodes[0].IsAlive());
    engine.Step(0.2f);  // 0.8 s after the first, 0.5 s after the second
    EXPECT_FALSE(nodes[0].IsAlive());
    EXPECT_TRUE(nodes[1].IsAlive());
    // The second text is now 0.75 s old and gone, while the first was still alive at 0.6 s, so the
    // lifetime lies between these two ages.
    engine.Step(0.25f);
    EXPECT_FALSE(nodes[1].IsAlive());
}

TEST(ProgressbarTest, ScalesTheBarByTheFractionAndShowsTheBackgroundOnlyAboveZero) {
    platform::Engine engine;
    auto* progress = SceneNode::Create("Progress")->AddComponent<ui::Progressbar>();
    SceneNode* bar = SceneNode::Create("Bar");
    // A full bar keeps this scale of 2, not 1, so 5 of 10 points gives 2 * 0.5 = 1, and the tenth
    // used for zero gives 0.2.
    bar->SetLocalScale({2, 1, 1});
    SceneNode* background = SceneNode::Create("Background");
    progress->bar = bar;
    progress->barBg = background;
    engine.Step(0.02f);

    progress->SetupProgressbar(10, -1);  // full
    EXPECT_FLOAT_EQ(bar->LocalScale().x, 2);
    progress->UpdateProgressbar(5);
    EXPECT_FLOAT_EQ(bar->LocalScale().x, 1);
    EXPECT_TRUE(bar->ActiveSelf());
    progress->UpdateProgressbar(0);
    EXPECT_FLOAT_EQ(bar->LocalScale().x, 0.2f);  // a tenth for an empty fraction
    EXPECT_FALSE(bar->ActiveSelf());
    EXPECT_FALSE(background->ActiveSelf());
    progress->SetupProgressbar(10, 3);  // the same maximum: nothing happens
    // curPoints keeps the 0 from the last update. Had the call taken effect, it would be 3.
    EXPECT_FLOAT_EQ(progress->curPoints, 0);
}

}  // namespace

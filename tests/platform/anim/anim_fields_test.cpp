/*
 * Loads animation types from JSON text and checks them by using them: an animator is stepped,
 * curves and gradients are evaluated, a clip is played. json::Read fills an existing object in
 * place and takes a file name as its last argument. Enum values are given by name in the text, and
 * a name that is not known raises ContentError.
 */
#include <gtest/gtest.h>

#include "platform/anim/AnimationCurve.h"
#include "platform/anim/Animator.h"
#include "platform/anim/ClipPlayer.h"
#include "platform/anim/Gradient.h"
#include "platform/content/ContentError.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneNode.h"
#include "platform/reflect/Json.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tween.h"

using namespace platform;

namespace {

// The defaults differ from the values the test below reads, so a field that was skipped would be
// noticed. VisitFields serves both directions: json::Read and json::Write go through the same
// names.
struct TweenSettings {
    float duration = 0.2f;
    UpdateType update = UpdateType::Normal;
    Ease ease = Ease::Linear;
    LoopType loop = LoopType::Restart;
    void VisitFields(FieldVisitor& v) {
        v.Field("Duration", duration);
        v.Field("Update", update);
        v.Field("Ease", ease);
        v.Field("Loop", loop);
    }
};

}  // namespace

TEST(AnimFields, AnAnimatorGraphLoadsFromContentAndRuns) {
    Engine engine;
    EXPECT_NE(TypeRegistry::FindComponent("Animator"), nullptr);
    EXPECT_NE(TypeRegistry::FindComponent("ClipPlayer"), nullptr);
    auto* animator = SceneNode::Create("Unit")->AddComponent<Animator>();
    json::Read(R"({"speed": 2,
        "parameters": [{"name": "isWalk", "type": "Bool"}, {"name": "hit", "type": "Trigger"}],
        "states": [{"name": "Idle", "length": 1, "loop": true}, {"name": "Walk", "length": 0.5, "loop": true}],
        "transitions": [{"from": "Idle", "to": "Walk", "conditions": [{"parameter": "isWalk", "mode": "If"}]},
                        {"from": "Walk", "to": "Idle", "conditions": [{"parameter": "isWalk", "mode": "IfNot"}]}]})",
               *animator, "Unit.json");
    EXPECT_EQ(animator->Speed(), 2.0f);
    // The text names no starting state; the animator begins in Idle, the first one listed.
    engine.Step(0.1f);
    EXPECT_EQ(animator->CurrentStateName(), "Idle");
    animator->SetBool("isWalk", true);
    engine.Step(0.1f);
    EXPECT_EQ(animator->CurrentStateName(), "Walk");
    // No transition has a condition on hit, so the trigger stays set.
    animator->SetTrigger("hit");
    EXPECT_TRUE(animator->IsTriggerSet("hit"));
    EXPECT_THROW(json::Read(R"({"parameters": [{"name": "x", "type": "Colour"}]})", *animator, "Unit.json"),
                 ContentError);
}

// The keys are listed with time 1 before time 0, so evaluation is right only if loading puts them
// in order.
TEST(AnimFields, CurvesGradientsAndClipListsLoadWithKeysInAnyOrder) {
    AnimationCurve curve;
    json::Read(R"({"keys": [{"time": 1, "value": 4}, {"time": 0, "value": 2, "outTangent": 2}]})", curve, "c.json");
    EXPECT_EQ(curve.Keys().front().time, 0.0f);
    EXPECT_NEAR(curve.Evaluate(1), 4.0f, 1e-6f);
    // Before the first key its value is held. Following the tangent of 2 backwards would give 2 -
    // 2 = 0 instead.
    EXPECT_NEAR(curve.Evaluate(-1), 2.0f, 1e-6f);

    Gradient gradient;
    json::Read(R"({"keys": [{"time": 1, "color": "#0000FF"}, {"time": 0, "color": "#FF0000"}]})", gradient, "g.json");
    // Halfway between red at 0 and blue at 1, each channel is the mean of its two ends.
    EXPECT_EQ(gradient.Evaluate(0.5f), Color(0.5f, 0, 0.5f));

    Engine engine;
    auto* player = SceneNode::Create("Door")->AddComponent<ClipPlayer>();
    json::Read(R"({"clips": [{"name": "Open", "length": 0.5}]})", *player, "Door.json");
    EXPECT_TRUE(player->Play("Open"));
}

TEST(AnimFields, TweenSettingsNameTheirEaseClockAndLoopType) {
    TweenSettings settings;
    json::Read(R"({"Duration": 0.5, "Update": "Unscaled", "Ease": "OutBack", "Loop": "Yoyo"})", settings, "t.json");
    EXPECT_EQ(settings.update, UpdateType::Unscaled);
    EXPECT_EQ(settings.ease, Ease::OutBack);
    EXPECT_EQ(settings.loop, LoopType::Yoyo);
    // Writing gives the enum's name too, not its number.
    EXPECT_NE(json::Write(settings).find("\"OutBack\""), std::string::npos);
}

// Visual motion of level play: a unit's body language (walking bobs, leans and swings the feet;
// standing only breathes), the breathing glow of danger zones and the squash before a burst.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "gameplay/hazards/DangerPulse.h"
#include "gameplay/squad/BurstSquash.h"
#include "gameplay/squad/UnitBodyMotion.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleEffect.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneNode.h"

namespace {

using platform::Vec3;

// Plain pointers into one unit built by MakeUnit, so a test can drive the animator and read the
// nodes that the motion moves.
struct Rig {
    platform::Animator* animator;
    gameplay::UnitBodyMotion* motion;
    platform::SceneNode* rig;
    platform::SceneNode* left;
    platform::SceneNode* right;
};

// Puts the Animator on the unit's root and the motion on its Visual child. Rig and feet are
// siblings under Visual, so a bob or lean of the rig does not carry the feet along and each can be
// measured on its own.
Rig MakeUnit() {
    platform::SceneNode* unit = platform::SceneNode::Create("Unit");
    Rig r;
    r.animator = unit->AddComponent<platform::Animator>();
    r.animator->AddParameter("isWalk", platform::AnimatorParameterType::Bool);
    r.animator->AddParameter("isIdle", platform::AnimatorParameterType::Bool);
    platform::SceneNode* visual = platform::SceneNode::Create("Visual");
    visual->SetParent(unit);
    r.rig = platform::SceneNode::Create("Rig");
    r.rig->SetParent(visual);
    r.left = platform::SceneNode::Create("FootL");
    r.left->SetParent(visual);
    // The feet differ only in x, 0.28 apart; their z starts equal, so the spread measured by Watch
    // starts at 0.
    r.left->SetLocalPosition({-0.14f, 0, 0});
    r.right = platform::SceneNode::Create("FootR");
    r.right->SetParent(visual);
    r.right->SetLocalPosition({0.14f, 0, 0});
    r.motion = visual->AddComponent<gameplay::UnitBodyMotion>();
    // The references are set by hand before the first Step, so the first frame already finds them.
    r.motion->_animator = r.animator;
    r.motion->_rig = r.rig;
    r.motion->_leftFoot = r.left;
    r.motion->_rightFoot = r.right;
    return r;
}

// Ranges seen over `seconds` of frames.
struct Seen {
    // The minima start high and the maxima low, so the first frame replaces them. Bob and spread
    // start at 0 instead: a rig that stays at or below its rest height reports a bob of 0.
    float bobMax = 0, leanMin = 1e9f, leanMax = -1e9f, footSpread = 0, scaleMin = 1e9f, scaleMax = -1e9f;
};

Seen Watch(platform::Engine& engine, const Rig& r, float seconds) {
    Seen s;
    // The frame count is cut to a whole number: 0.5 s gives 30 frames, 3 s gives 180.
    for (int i = 0; i < int(seconds * 60); ++i) {
        engine.Step(1.0f / 60);
        s.bobMax = std::max(s.bobMax, r.rig->LocalPosition().y);
        float lean = r.rig->LocalEulerAngles().x;
        // Brings the angle into -180 to 180: a backward tilt that reads as 352 becomes -8. Left as
        // 352 it would pass for a huge forward lean in leanMax.
        if (lean > 180) lean -= 360;
        s.leanMin = std::min(s.leanMin, lean);
        s.leanMax = std::max(s.leanMax, lean);
        // The absolute difference makes it irrelevant which foot is ahead; two feet moving
        // together would give 0.
        s.footSpread = std::max(s.footSpread, std::fabs(r.left->LocalPosition().z - r.right->LocalPosition().z));
        s.scaleMin = std::min(s.scaleMin, r.rig->LocalScale().y);
        s.scaleMax = std::max(s.scaleMax, r.rig->LocalScale().y);
    }
    return s;
}

TEST(UnitBodyMotion, WalkingBobsLeansAndSwingsTheFeetWhileStandingOnlyBreathes) {
    platform::Engine engine;
    Rig r = MakeUnit();
    r.animator->SetBool("isIdle", true);
    Seen idle = Watch(engine, r, 3);
    EXPECT_LT(idle.bobMax, 0.001f);
    EXPECT_LT(idle.leanMax, 0.01f);
    EXPECT_LT(idle.footSpread, 0.001f);
    // Around a scale of 1, 2% either way runs from 0.98 to 1.02, a range of 0.04, which lies
    // between the two bounds.
    EXPECT_GT(idle.scaleMax - idle.scaleMin, 0.02f) << "a slow breath of about 2% either way";
    EXPECT_LT(idle.scaleMax - idle.scaleMin, 0.05f);

    r.animator->SetBool("isIdle", false);
    r.animator->SetBool("isWalk", true);
    // The result is dropped on purpose: leanMin would otherwise keep the small angles of the
    // blend, and the scale range the last of the breathing.
    Watch(engine, r, 0.5f);  // blends in over a few frames
    Seen walk = Watch(engine, r, 2);
    EXPECT_GT(walk.bobMax, 0.04f);
    EXPECT_LT(walk.bobMax, 0.1f) << "a bob of a few centimetres";
    EXPECT_NEAR(walk.leanMin, 8, 0.5f) << "leaning forward about 8 degrees all the time";
    EXPECT_GT(walk.footSpread, 0.15f) << "the feet swing against each other";
    EXPECT_LT(walk.scaleMax - walk.scaleMin, 0.005f) << "no breathing while walking";

    // Both flags are now false, since isIdle was cleared above. The unit must settle to standing
    // without being told that it is idle.
    r.animator->SetBool("isWalk", false);
    Watch(engine, r, 1);
    EXPECT_LT(r.rig->LocalPosition().y, 0.001f) << "back to standing";
    EXPECT_NEAR(r.left->LocalPosition().z, 0, 0.001f);
}

TEST(UnitBodyMotion, ANodeThatGoesAwayOrAMissingAnimatorIsSkipped) {
    platform::Engine engine;
    Rig r = MakeUnit();
    r.animator->SetBool("isWalk", true);
    // The motion still holds this foot in _leftFoot, so the next step, with walking on, has to get
    // by without it.
    r.left->Destroy();
    engine.Step(1.0f / 60);
    r.motion->_animator = nullptr;
    // Half a second is what the first test allows for blending into the walk. A weight still below
    // 1 afterwards shows that isWalk, last set to true, no longer counts.
    engine.StepFrames(30, 1.0f / 60);
    EXPECT_LT(r.motion->WalkWeight(), 1.0f) << "no animator reads as standing";
}

}  // namespace

namespace {

TEST(DangerPulse, TheGlowBreathesBetweenItsAlphasInGameTime) {
    platform::Engine engine;
    platform::SceneNode* node = platform::SceneNode::Create("Glow");
    auto* renderer = node->AddComponent<platform::MeshRenderer>();
    auto* pulse = node->AddComponent<gameplay::DangerPulse>();
    pulse->_renderer = renderer;
    // Both start at the wrong end so that the first frame replaces them. The two seconds sampled
    // must contain a darkest and a brightest moment; a much slower pulse would need more frames
    // here.
    float low = 1, high = 0;
    for (int i = 0; i < 120; ++i) {
        engine.Step(1.0f / 60);
        low = std::min(low, renderer->GetAlpha());
        high = std::max(high, renderer->GetAlpha());
    }
    EXPECT_NEAR(low, pulse->_minAlpha, 0.01f);
    EXPECT_NEAR(high, pulse->_maxAlpha, 0.01f);
}

}  // namespace

namespace {

// The moment before a burst: the blob flattens onto the ground for 0.1 s of game time, then
// vanishes as the particles start.
TEST(BurstSquash, TheBlobFlattensOnTheGroundThenGivesWayToTheParticles) {
    platform::Engine engine;
    platform::SceneNode* node = platform::SceneNode::Create("Burst");
    auto* particles = node->AddComponent<platform::ParticleEffect>();
    particles->Stop(true);  // as the effect is authored: not playing on awake
    auto* blob = node->AddComponent<platform::MeshRenderer>();
    blob->size = {0.6f, 0.9f, 0.6f};
    auto* squash = node->AddComponent<gameplay::BurstSquash>();
    squash->_blob = blob;
    float lastHeight = 0.9f;
    // Five frames are 5/60 s, about 0.083 s, still inside the 0.1 s of the squash. The height must
    // shrink on each of them, the first included, because lastHeight starts at the full 0.9.
    for (int frame = 1; frame <= 5; ++frame) {
        engine.Step(1.0f / 60);
        EXPECT_FALSE(particles->IsPlaying()) << "frame " << frame;
        EXPECT_TRUE(blob->Enabled()) << "frame " << frame;
        EXPECT_LT(blob->size.y, lastHeight) << "frame " << frame;
        EXPECT_GT(blob->size.x, 0.6f) << "frame " << frame;
        // The box is placed by its centre, so the centre has to sink by half of the lost height:
        // 0.2 less height lowers it by 0.1.
        EXPECT_NEAR(blob->center.y - blob->size.y * 0.5f, squash->_groundY, 1e-5f) << "its bottom stays on the ground";
        lastHeight = blob->size.y;
    }
    // The sixth frame lands right on 0.1 s, where rounding could decide either way; the seventh,
    // at about 0.117 s, is clearly past it.
    engine.Step(1.0f / 60);
    engine.Step(1.0f / 60);
    EXPECT_TRUE(particles->IsPlaying());
    EXPECT_FALSE(blob->Enabled());
}

}  // namespace
